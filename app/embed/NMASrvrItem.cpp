/*
 * Draws and measures a chant for a container through two nested mappings. DrawEmbeddedObject sets
 * the viewport to the target rectangle and calls OnDraw, which takes the page from the document's
 * first view. DrawWholePage then sets the window to the page's size and leaves the viewport alone,
 * so the viewport must be set first.
 */
#include "NMASrvrItem.h"

#include "ChantPage.h"
#include "DeviceContext.h"
#include "MulDiv.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace neumora {

void DrawEmbeddedObject(IEmbeddedObject& object, CDeviceContext& dc, const QRect& rect)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(rect.left(), rect.top());
    dc.SetViewportExt(rect.width(), rect.height());
    QSize extent;
    object.OnGetExtent(DrawAspect::Content, extent);
    object.OnDraw(dc, extent);
}

CNMASrvrItem::CNMASrvrItem(CNMADoc* doc, QObject* parent)
    : QObject(parent)
    , m_pDoc(doc)
{
}

CNMASrvrItem* GetEmbeddedItem(CNMADoc& doc)
{
    // A linked item can be a child of the document too, so the flag decides and not the first
    // child found.
    for (CNMASrvrItem* item : doc.findChildren<CNMASrvrItem*>(QString(), Qt::FindDirectChildrenOnly))
        if (item->m_bEmbedded)
            return item;
    auto* item = new CNMASrvrItem(&doc, &doc);
    item->m_bEmbedded = true;
    return item;
}

bool CNMASrvrItem::Serialize(CArchive& ar)
{
    // A link names the chant's file; the container keeps none of the chant itself.
    if (IsLinkedItem() || !m_pDoc)
        return true;
    return m_pDoc->Serialize(ar);
}

bool CNMASrvrItem::OnGetExtent(DrawAspect aspect, QSize& size)
{
    if (aspect != DrawAspect::Content || !m_pDoc)
        return false;
    size = PageExtent(*m_pDoc);
    return true;
}

CChantPage* CNMASrvrItem::DrawingPage() const
{
    if (!m_pDoc)
        return nullptr;
    auto* view = qobject_cast<CNMAView*>(m_pDoc->GetFirstView());
    return view ? &view->Page() : nullptr;
}

bool CNMASrvrItem::OnDraw(CDeviceContext& dc, QSize&)
{
    // Without a view nothing is drawn and the result is still true, so a caller that needs a
    // picture tests DrawingPage first, as PagePictureMimeData does.
    if (CChantPage* page = DrawingPage())
        DrawWholePage(*page, dc);
    return true;
}

void DrawWholePage(CChantPage& page, CDeviceContext& dc)
{
    const CNMADoc& doc = *page.GetDocument();
    // The height is negated in 64 bits below because the negative of the smallest int does not fit
    // an int.
    dc.SetMapMode(MM_ANISOTROPIC);
    // y grows upward, and the whole page fills the viewport the caller prepared.
    if (!dc.SetWindowExt(doc.m_settings.m_nPageWidth, SaturateToInt(-std::int64_t(doc.m_settings.m_nPageHeight))))
        return;
    dc.SetWindowOrg(0, 0);
    page.DrawPage(dc);
}

} // namespace neumora
