/*
 * Records which glyphs of a face are drawn and turns that record into the objects of an embedded
 * composite font. Use fills m_used while pages are drawn, and Write later derives the subset, its
 * name, the widths and the text map from it. A glyph marked after Write has run is therefore
 * absent from what was written. Glyph ids serve as character codes throughout, so they are not
 * renumbered anywhere here.
 */
#include "PdfFont.h"

#include "PdfObjects.h"
#include "TrueTypeSubset.h"

#include <QCryptographicHash>

#include <algorithm>

using neumora::sfnt::CSfntFont;

namespace {

// The extra bit forces five digits and the first is dropped, which keeps leading zeros: 0x41
// becomes 10041, then 0041. Bits above the low sixteen are lost.
QByteArray Hex4(quint32 v)
{
    return QByteArray::number((v & 0xFFFF) | 0x10000, 16).mid(1).toUpper();
}

// The name a PostScript name may be: printable, without spaces or the delimiters of PDF.
QByteArray PostScriptName(const CSfntFont& face)
{
    QByteArray name;
    for (const QChar c : face.PostScriptName())
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%#").contains(c))
            name += char(c.unicode());
    return name.isEmpty() ? QByteArray("Font") : name.left(120);
}

} // namespace

// m_unit reads m_face, not the parameter, which has been moved from by then; this relies on m_face
// being declared before m_unit. With an em of 2048 units, an advance of 1024 becomes 500.
CPdfFont::CPdfFont(std::shared_ptr<const CSfntFont> face, QByteArray resource)
    : m_face(std::move(face)), m_resource(std::move(resource)), m_unit(1000.0 / m_face->UnitsPerEm())
{
}

double CPdfFont::Width(quint32 glyph) const
{
    return m_face->AdvanceUnits(glyph) * m_unit;
}

double CPdfFont::Use(quint32 glyph, QStringView text)
{
    if (!m_used.contains(glyph))
        m_used.insert(glyph, text.toString());
    return Width(glyph);
}

// Six capitals from the glyphs kept, so that two subsets of one face in two files are told apart.
QByteArray CPdfFont::SubsetName() const
{
    // A hash gives its keys in no fixed order; sorting makes the same set of glyphs give the same
    // tag.
    QList<quint32> glyphs = m_used.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(glyphs.constData()), glyphs.size() * 4));
    const QByteArray digest = hash.result();
    QByteArray tag;
    // Each letter comes from one byte of the digest: 27 leaves 1 after division by 26 and gives B.
    for (int i = 0; i < 6; ++i)
        tag += char('A' + quint8(digest[i]) % 26);
    return tag + '+' + PostScriptName(*m_face);
}

// Builds the /W array, grouping neighbouring ids. Glyphs 3, 4 and 7 with widths 500, 600 and 250
// give [3 [500 600] 7 [250] ].
QByteArray CPdfFont::Widths() const
{
    QList<quint32> glyphs = m_used.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray w("[");
    for (qsizetype i = 0; i < glyphs.size();) {
        // A run of consecutive glyph ids shares one entry.
        w += QByteArray::number(glyphs[i]) + " [";
        qsizetype j = i;
        do {
            if (j > i)
                w += ' ';
            pdf::AppendNumber(w, Width(glyphs[j]));
            ++j;
        } while (j < glyphs.size() && glyphs[j] == glyphs[j - 1] + 1);
        w += "] ";
        i = j;
    }
    return w + ']';
}

QByteArray CPdfFont::ToUnicode() const
{
    QList<quint32> glyphs = m_used.keys();
    std::sort(glyphs.begin(), glyphs.end());
    // Glyphs with no text get no mapping; dropping them before the blocks are cut keeps each
    // block's count right.
    glyphs.removeIf([this](quint32 g) { return m_used.value(g).isEmpty(); });
    QByteArray cmap("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // A block holds at most a hundred mappings.
    for (qsizetype i = 0; i < glyphs.size(); i += 100) {
        // The count must match the lines that follow, so the last block takes what is left: 250
        // glyphs give blocks of 100, 100 and 50.
        const qsizetype n = std::min<qsizetype>(100, glyphs.size() - i);
        cmap += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype j = i; j < i + n; ++j) {
            cmap += '<' + Hex4(glyphs[j]) + "> <";
            // One glyph may stand for several UTF-16 units: glyph 5 drawn for "fi" gives <0005>
            // <00660069>.
            for (const QChar c : m_used.value(glyphs[j]))
                cmap += Hex4(c.unicode());
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray CPdfFont::Descriptor(const QByteArray& name, int file) const
{
    const auto n = [this](int v) { return pdf::Number(v * m_unit); };
    // Symbolic: the glyphs are named by id, not by a standard encoding.
    int flags = 4;
    // The flags are bits added to the symbolic one: a serif italic face that is not fixed in pitch
    // gets 4 + 2 + 64 = 70.
    if (m_face->IsFixedPitch())
        flags |= 1;
    if (m_face->IsSerif())
        flags |= 2;
    if (m_face->IsItalic() || m_face->ItalicAngle() != 0)
        flags |= 64;
    const QRect box = m_face->FontBox();
    return "<< /Type /FontDescriptor /FontName " + pdf::Name(name) + " /Flags " + QByteArray::number(flags)
        + " /FontBBox [" + n(box.left()) + ' ' + n(box.top()) + ' ' + n(box.right()) + ' ' + n(box.bottom())
        + "] /ItalicAngle " + pdf::Number(m_face->ItalicAngle()) + " /Ascent " + n(m_face->AscentUnits())
        + " /Descent " + n(-m_face->DescentUnits()) + " /CapHeight " + n(m_face->CapHeightUnits())
        + " /StemV 80 /FontFile2 " + QByteArray::number(file) + " 0 R >>";
}

void CPdfFont::Write(CPdfObjects& out, int number) const
{
    // Reserved together because the objects below name one another before they are written.
    const int cidFont = out.Reserve(), descriptor = out.Reserve(), file = out.Reserve(), toUnicode = out.Reserve();
    const QByteArray name = SubsetName();
    out.Object(number, "<< /Type /Font /Subtype /Type0 /BaseFont " + pdf::Name(name)
                           + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont)
                           + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");
    // The identity map takes a code straight to the glyph of that id in the embedded file, so the
    // subset has to keep the face's own glyph ids.
    out.Object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + pdf::Name(name)
                            + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            + " /FontDescriptor " + QByteArray::number(descriptor)
                            + " 0 R /CIDToGIDMap /Identity /W " + Widths() + " >>");
    out.Object(descriptor, Descriptor(name, file));
    const QList<quint32> used = m_used.keys();
    const QByteArray subset = SubsetTrueType(*m_face, std::vector<quint32>(used.begin(), used.end()));
    // /Length1 is the size before compression; Stream adds /Length with the size after it.
    out.Stream(file, " /Length1 " + QByteArray::number(subset.size()), subset, true);
    out.Stream(toUnicode, {}, ToUnicode(), true);
}
