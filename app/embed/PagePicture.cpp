#include "PagePicture.h"

#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "MulDiv.h"
#include "ChantPage.h"
#include "PainterDC.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <memory>

namespace neumora {

namespace {

struct PictureForm {
    ExportFormat format;
    const char* suffix;
    const char* mimeType;
};
// A format missing here has neither suffix nor MIME type, and the MIME data offers just the ones
// listed.
constexpr PictureForm kForms[] = {
    {ExportFormat::Svg, "svg", "image/svg+xml"},
    {ExportFormat::Png, "png", "image/png"},
    {ExportFormat::Pdf, "pdf", "application/pdf"},
};

const PictureForm* FormOf(ExportFormat format)
{
    for (const PictureForm& form : kForms)
        if (form.format == format)
            return &form;
    return nullptr;
}

} // namespace

QString PictureMimeType(ExportFormat format)
{
    const PictureForm* form = FormOf(format);
    return form ? QString::fromLatin1(form->mimeType) : QString();
}

QString PictureSuffix(ExportFormat format)
{
    const PictureForm* form = FormOf(format);
    return form ? QString::fromLatin1(form->suffix) : QString();
}

PictureSource PictureOf(IEmbeddedObject& object, const QString& title)
{
    QSize extent;
    object.OnGetExtent(DrawAspect::Content, extent);
    PictureSource picture;
    picture.title = title;
    picture.inches = QSizeF(extent.width() / 2540.0, extent.height() / 2540.0);
    picture.pixels = [extent](int dpi) {
        return QSize(MulDiv(extent.width(), dpi, 2540), MulDiv(extent.height(), dpi, 2540));
    };
    // An object shows its chant's first page, as a picture of a document's first page does.
    picture.paint = [&object](QPainter& painter, QSize pixels, int) {
        CPainterDC dc(painter, false);
        DrawEmbeddedObject(object, dc, QRect(QPoint(0, 0), pixels));
    };
    return picture;
}

QByteArray PictureBytes(IEmbeddedObject& object, const QString& title, ExportFormat format, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const ExportResult result = WritePicture(PictureOf(object, title), format, buffer, kPicturePngDpi);
    if (!result.ok) {
        if (error)
            *error = result.message;
        // Callers take an empty array as the sign of failure; without an error pointer the message
        // is dropped.
        return {};
    }
    return bytes;
}

namespace {

// The chant as it was when copied, with a page of its own: a copy on the clipboard must not change
// with later edits, nor depend on a window that may have closed by the time it is pasted.
class CPageSnapshot : public IEmbeddedObject {
public:
    explicit CPageSnapshot(const CNMADoc& doc)
        : m_page(&m_doc)
    {
        // The content has to be copied before the layout, which works on the snapshot's own
        // document.
        m_doc.CopyContentFrom(doc);
        m_page.LayoutPage();
    }
    bool Serialize(CArchive& ar) override { return m_doc.Serialize(ar); }
    bool OnGetExtent(DrawAspect aspect, QSize& size) override
    {
        if (aspect != DrawAspect::Content)
            return false;
        size = PageExtent(m_doc);
        return true;
    }
    bool OnDraw(CDeviceContext& dc, QSize&) override
    {
        DrawWholePage(m_page, dc);
        return true;
    }
    const QString& Title() const { return m_doc.m_notation.m_strTitle; }

private:
    // Declared before the page that points to it, so it is built first and destroyed last.
    CNMADoc m_doc;
    CChantPage m_page;
};

// SVG and PDF are made at once; the PNG, which takes most of the time at 300 dpi (its compression
// above all), is drawn from the snapshot when a program first asks for it.
class CPagePictureData : public QMimeData {
public:
    explicit CPagePictureData(const CNMADoc& doc)
        : m_snapshot(std::make_unique<CPageSnapshot>(doc))
    {
    }

    // PNG is listed although no data is stored for it, so that programs can ask for it before it
    // is drawn.
    QStringList formats() const override
    {
        QStringList all;
        for (const PictureForm& form : kForms)
            all << QString::fromLatin1(form.mimeType);
        return all;
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType == PictureMimeType(ExportFormat::Png)) {
            // Kept after the first request; a failed drawing leaves it empty, so the next request
            // tries again.
            if (m_png.isEmpty())
                m_png = PictureBytes(*m_snapshot, m_snapshot->Title(), ExportFormat::Png);
            return m_png;
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    std::unique_ptr<CPageSnapshot> m_snapshot;
    mutable QByteArray m_png;
};

} // namespace

QMimeData* PagePictureMimeData(CNMADoc& doc, QString* error)
{
    CNMASrvrItem* item = GetEmbeddedItem(doc);
    // SVG and PDF are drawn through the live view, so without one nothing is offered.
    if (!item->DrawingPage()) {
        if (error)
            *error = QStringLiteral("no window shows the chant");
        return nullptr;
    }
    // Copies the document now, so that a PNG asked for later shows the content of this moment; the
    // unique_ptr frees the copy when a format below fails.
    auto mime = std::make_unique<CPagePictureData>(doc);
    for (const ExportFormat format : {ExportFormat::Svg, ExportFormat::Pdf}) {
        const QByteArray bytes = PictureBytes(*item, doc.m_notation.m_strTitle, format, error);
        if (bytes.isEmpty())
            return nullptr;
        mime->setData(PictureMimeType(format), bytes);
    }
    return mime.release();
}

} // namespace neumora

namespace neumora {

bool CopyPageToClipboard(CNMADoc& doc, QString* error)
{
    QMimeData* mime = PagePictureMimeData(doc, error);
    if (!mime)
        return false;
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

} // namespace neumora
