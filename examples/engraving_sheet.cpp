// Draws docs/engraving-sheet.png: a chant of every neume kind, laid out and drawn by the page as it
// prints, each neume named under its staff, to be looked at beside a chant book's page.
//
//     engraving_sheet OUT.png [dpi]
#include "ChantFont.h"
#include "ChantPage.h"
#include "Mapping.h"
#include "NMADoc.h"
#include "PagePainting.h"
#include "RawFontSource.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// Staff places as in the example chants: 'd' the lowest line, 'f', 'h' and 'j' the lines above;
// under a Do clef on the fourth line 'j' is do.
int Step(char place) { return place - 'j'; }

struct Kind {
    const char* name;
    const char* places;  // one place per note
    const char* shapes;  // per note: '.' punctum, 'w' quilisma, 'v' rhombus, '~' liquescent, 'V' virga
                         // reversa, 'b' flat, 'n' natural, 'F' a Fa clef change (its place is ignored: the
                         // third line); any other letter is the glyph code itself ('o' oriscus, 'L' hollow)
    bool complex = true;
    int firstFlags = -1; // -1: the long front episema where the neume falls from its first note, as
                         // Make Complex gives it
};

const Kind kKinds[] = {
    {"punctum", "h", ".", false, 0},
    {"virga", "i", ".", false, NF_VEPISEMA_BACK_LONG},
    {"punctum mora", "g", ".", false, NF_DOT},
    {"episemas, ictus", "ghi", "...", false, 0},
    {"pes", "gh", ".."},
    {"pes of a fourth", "fi", ".."},
    {"pes quadratum", "gh", "x."},
    {"quilisma pes", "gh", "w."},
    {"epiphonus", "gh", ".e"},
    {"clivis", "hg", ".."},
    {"clivis of a fifth", "jf", ".."},
    {"cephalicus", "hg", ".f"},
    {"torculus", "ghg", "..."},
    {"porrectus", "hgh", "..."},
    {"porrectus of a fourth", "ieh", "..."},
    {"porrectus (one sign)", "j", "c", false, 0},
    {"porrectus flexus", "hghg", "...."},
    {"climacus", "jih", ".vv"},
    {"ancus", "jih", ".va"},
    {"climacus resupinus", "jihi", ".vv."},
    {"scandicus", "fgh", "..."},
    {"salicus", "fgh", ".o."},
    {"scandicus flexus", "fghg", "...."},
    {"scandicus of puncta", "fgh", "...", false, 0},
    {"torculus resupinus", "fhgh", "...."},
    {"pes subbipunctis", "gjih", "..vv"},
    {"quilisma scandicus", "fgh", "w..", true, 0},
    {"initio debilis pes", "gh", "d."},
    {"bistropha", "hh", "ss", false, 0},
    {"distropha (one sign)", "h", "t", false, 0},
    {"tristropha (one sign)", "h", "u", false, 0},
    {"oriscus", "h", "o", false, 0},
    {"oriscus scapus", "h", "p", false, 0},
    {"virga reversa", "h", "V", false, 0},
    {"quilisma quadratum", "h", "q", false, 0},
    {"punctum cavum", "h", "k", false, 0},
    {"hollow, recitation", "hh", "LK", false, 0},
    {"flat, natural", "iiii", "b.n.", false, 0},
    {"clef change", "hh", "F.", false, 0},
};

tagNoteDef Record(char place, char shape)
{
    tagNoteDef r;
    r.step = Step(place);
    switch (shape) {
    case '.': r.glyph = GLYPH_PUNCTUM; break;
    case 'w': r.glyph = GLYPH_QUILISMA; break;
    case 'v': r.glyph = GLYPH_RHOMBUS; break;
    case '~': r.glyph = GLYPH_LIQUESCENT; break;
    case 'b': r.glyph = GLYPH_FLAT; break;
    case 'n': r.glyph = GLYPH_NATURAL; break;
    case 'V': r.glyph = GLYPH_VIRGA_REVERSA; break;
    case 'F':
        r.glyph = GLYPH_CLEF_FA;
        r.step = 3; // a clef record's step is its line
        break;
    default: r.glyph = shape; break; // 'c' porrectus, ']' spacer and the further signs by their codes
    }
    return r;
}

void Add(CNotation& n, const tagNoteDef& r) { n.InsertNote(n.m_nCount, r); }

constexpr int kColumn = 105; // layout units from one kind to the next

void AddEveryKind(CNotation& n, std::vector<int>& firsts)
{
    for (const Kind& kind : kKinds) {
        firsts.push_back(n.m_nCount);
        const int start = n.m_nCount;
        const int count = int(qstrlen(kind.places));
        for (int i = 0; i < count; ++i) {
            tagNoteDef r = Record(kind.places[i], kind.shapes[i]);
            if (kind.complex && count > 1)
                r.complexPart = i == 0 ? CP_FIRST : i + 1 == count ? CP_LAST : CP_INNER;
            if (!kind.complex && QByteArrayView(kind.name) == "episemas, ictus")
                r.flags = i == 0 ? NF_EPISEMA_UPPER : i == 1 ? NF_EPISEMA_LOWER : NF_ICTUS;
            Add(n, r);
        }
        if (kind.complex && count > 1) {
            // Make Complex's long front episema: a stem on a neume that falls from its first note, a
            // mark of its own on one that rises.
            tagNoteDef& first = n.m_notes[start];
            const bool falls = n.m_notes[start + 1].step < first.step;
            first.flags |= kind.firstFlags >= 0 ? kind.firstFlags : falls ? NF_VEPISEMA_FRONT_LONG : 0;
        } else if (kind.firstFlags > 0) {
            n.m_notes[start].flags |= kind.firstFlags;
        }
        n.Layout();
        // Spacers up to the next column, so every name has room under its neume.
        while (n.GetEndX() < int(firsts.size()) * kColumn - 20)
            Add(n, Record('h', ']'));
    }
    // Close as a chant closes: a pausa maxima, which is its final bar.
    tagNoteDef bar = Record('h', '.');
    bar.glyph = GLYPH_PAUSA_MAXIMA;
    Add(n, bar);
    n.Layout();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CFontSource::Install(std::make_unique<CRawFontSource>());
    if (argc < 2) {
        QTextStream(stderr) << "usage: engraving_sheet OUT.png [dpi]\n";
        return 2;
    }
    QString error;
    if (!neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    const int dpi = argc > 2 ? qBound(50, QString(argv[2]).toInt(), 600) : 200;

    CNMADoc doc;
    doc.m_settings.m_bShowTitle = doc.m_settings.m_bShowMode = doc.m_settings.m_bShowInitial = 0;
    doc.m_settings.m_bShowLyrics = 1; // a lyric band under every staff, for the names; the lyric lines blank
    doc.m_notation.m_strLyrics = QStringLiteral(" \n").repeated(MAX_LINES);
    doc.m_settings.m_nPageHeight = 1200;
    CNotation& n = doc.m_notation;
    n.SetClef(1, 0, 4);

    std::vector<int> firsts; // the first record of each kind, named under it
    AddEveryKind(n, firsts);

    CChantPage page(&doc);
    page.LayoutPage();
    const QSize size = page.PageSizeOnDevice(dpi, dpi);
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChantPage(page, painter);

    // The names, under each neume in its line's lyric band.
    CMapping mapping;
    page.PrepareMapping(mapping, dpi, dpi);
    page.ApplyNoteFontScale(mapping);
    QFont label(QStringLiteral("Liberation Sans"));
    label.setPixelSize(qMax(8, dpi / 12));
    painter.setFont(label);
    painter.setPen(Qt::black);
    for (size_t k = 0; k < firsts.size(); ++k) {
        const int x = n.m_notes[firsts[k]].rect.left;
        // The line the notes pass put the record on: a record at a line's end starts the next one.
        int line = 0;
        while (line + 1 < page.m_nLines && page.m_lines[line + 1].nStripStart <= x)
            ++line;
        const tagLineDef& l = page.m_lines[line];
        if (x > l.nStripEnd)
            continue; // past the page
        const QPoint at = mapping.LPtoDP(QPoint(l.rcNotes.left + x - l.nStripStart - 10, l.rcStaff.bottom - 4));
        painter.drawText(QRect(at, QSize(mapping.LPtoDP(QSize(kColumn, 0)).width(), label.pixelSize() * 3)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromLatin1(kKinds[k].name));
    }
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        QTextStream(stderr) << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
