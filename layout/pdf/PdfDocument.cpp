/*
 * Collects compressed pages and the fonts they name, then writes them as one file through
 * CPdfObjects. Drawing code gets a face's font from Font and hands finished content to AddPage.
 * Write gives out object numbers first, so objects can refer to others that come later in the
 * file; the fonts follow the pages, and Finish closes the file.
 */
#include "PdfDocument.h"

#include "PdfObjects.h"



CPdfFont* CPdfDocument::FindFont(const QString& key)
{
    for (auto& [k, font] : m_fonts)
        if (k == key)
            return font.get();
    return nullptr;
}

CPdfFont& CPdfDocument::Font(const QString& key, std::shared_ptr<const neumora::sfnt::CSfntFont> face)
{
    if (CPdfFont* font = FindFont(key))
        return *font;
    // Numbered by first use, so the first font is F1 and the third F3; fonts are never removed, so
    // no name is given twice.
    const QByteArray resource = 'F' + QByteArray::number(qsizetype(m_fonts.size()) + 1);
    // Held by pointer, so references returned earlier and the pointers kept in pages survive the
    // vector's growth.
    m_fonts.emplace_back(key, std::make_unique<CPdfFont>(std::move(face), resource));
    return *m_fonts.back().second;
}

void CPdfDocument::AddPage(QSizeF points, const CPdfContent& content)
{
    Page page{points, pdf::Deflate(content.Data()), content.Fonts(), content.Inverts()};
    m_pages.push_back(std::move(page));
}

namespace {

QByteArray Date(const QDateTime& when)
{
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

QByteArray Ref(int n)
{
    return QByteArray::number(n) + " 0 R";
}

} // namespace

bool CPdfDocument::Write(QIODevice& device) const
{
    CPdfObjects out(device);
    // Numbers follow the order of these calls: catalog 1, tree 2, info 3. With two fonts, those
    // get 4 and 5, and the first page and its content 6 and 7.
    const int catalog = out.Reserve(), tree = out.Reserve(), info = out.Reserve();
    std::vector<int> fontNumbers;
    for (size_t i = 0; i < m_fonts.size(); ++i)
        fontNumbers.push_back(out.Reserve());
    const auto numberOf = [&](const CPdfFont* font) {
        for (size_t i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i].second.get() == font)
                return fontNumbers[i];
        return 0;
    };

    out.Object(catalog, "<< /Type /Catalog /Pages " + Ref(tree) + " >>");
    QByteArray infoBody("<< /Title " + pdf::TextString(m_info.title) + " /Creator " + pdf::TextString(m_info.creator)
                        + " /Producer " + pdf::TextString(m_info.producer));
    if (m_info.created.isValid())
        infoBody += " /CreationDate " + Date(m_info.created);
    out.Object(info, infoBody + " >>");

    QByteArray kids;
    for (const Page& page : m_pages) {
        const int number = out.Reserve(), content = out.Reserve();
        kids += Ref(number) + ' ';
        QByteArray fonts;
        for (const CPdfFont* font : page.fonts)
            fonts += '/' + font->Resource() + ' ' + Ref(numberOf(font)) + ' ';
        out.Object(number, "<< /Type /Page /Parent " + Ref(tree) + " /MediaBox [0 0 " + pdf::Number(page.points.width())
                               + ' ' + pdf::Number(page.points.height()) + "] /Resources << /Font << " + fonts + ">> "
                               + (page.inverts ? "/ExtGState << /Inv << /BM /Difference >> >> " : "")
                               + ">> /Contents " + Ref(content) + " >>");
        // AddPage compressed the content already, so the filter is named here and Stream must not
        // compress again.
        out.Stream(content, " /Filter /FlateDecode", page.content, false);
    }
    out.Object(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(m_pages.size()))
                         + " >>");
    // Each font reserves further numbers as it is written, so this has to come before Finish lists
    // them.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        m_fonts[i].second->Write(out, fontNumbers[i]);
    return out.Finish(catalog, info);
}
