// The chant as an object inside another program's document: it stores the chant's file format,
// reports the page's size and draws the whole page through the document's first view.
#pragma once

#include "EmbeddedObject.h"
#include "PageExtent.h"

#include <QObject>

class CChantPage;
class CNMADoc;

namespace neumora {

class CNMASrvrItem : public QObject, public IEmbeddedObject {
    Q_OBJECT
public:
    // A linked item: it draws the chant but stores nothing of it, the link names the file.
    explicit CNMASrvrItem(CNMADoc* doc, QObject* parent = nullptr);

    CNMADoc* GetDocument() const { return m_pDoc; }
    bool IsLinkedItem() const { return !m_bEmbedded; }

    bool Serialize(CArchive& ar) override;
    bool OnGetExtent(DrawAspect aspect, QSize& size) override;
    bool OnDraw(CDeviceContext& dc, QSize& size) override;

    // The page that pictures are drawn from: the first view's, or none when no window shows the
    // document.
    CChantPage* DrawingPage() const;

    // The content changed (a new page size, in-place editing ended): containers show it again.
    void NotifyChanged() { emit changed(); }

signals:
    void changed();

private:
    friend CNMASrvrItem* GetEmbeddedItem(CNMADoc& doc);
    CNMADoc* m_pDoc;
    bool m_bEmbedded = false;
};

// The document's embedded item, made on the first request and owned by the document.
CNMASrvrItem* GetEmbeddedItem(CNMADoc& doc);

// The whole page into a context whose viewport the caller has set to the rectangle to fill, y up.
void DrawWholePage(CChantPage& page, CDeviceContext& dc);

} // namespace neumora
