// Draws docs/engraving-sheet.png: a chant of every neume kind, laid out and drawn by the page as it
// prints, each neume named under its staff, to be looked at beside a chant book's page.
//
//     engraving_sheet OUT.png [dpi]
#include "ChantFont.h"
#include "ChantPage.h"
#include "Mapping.h"
#include "NMADoc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {

// Staff places as in the example chants: 'd' the lowest line, 'f', 'h' and 'j' the lines above;
// under a Do clef on the fourth line 'j' is do.
int Step(char place) { return place - 'j'; }

struct Kind {
    const char* name;
    const char* places;  // one place per note
    const char* shapes;  // per note: '.' punctum, 'w' quilisma, 'v' rhombus, '~' liquescent, 'o' hollow,
                         // 'r' recitation, 'c' porrectus of the font, 'b' flat, 'n' natural
    bool complex = true;
    int firstFlags = -1; // -1: the long front episema where the neume falls from its first note, as
                         // the books draw a stem there
};

const Kind kKinds[] = {
    {"punctum", "h", ".", false, 0},
    {"virga", "i", ".", false, NF_VEPISEMA_BACK_LONG},
    {"punctum mora", "g", ".", false, NF_DOT},
    {"episemas, ictus", "ghi", "...", false, 0},
    {"pes", "gh", ".."},
    {"pes of a fourth", "fi", ".."},
    {"pes, front episema", "gh", "..", true, NF_VEPISEMA_FRONT_LONG},
    {"clivis", "hg", ".."},
    {"clivis of a fifth", "jf", ".."},
    {"torculus", "ghg", "..."},
    {"porrectus", "hgh", "..."},
    {"porrectus (one sign)", "j", "c", false, 0},
    {"scandicus", "fgh", "..."},
    {"scandicus of puncta", "fgh", "...", false, 0},
    {"climacus", "jih", ".vv"},
    {"torculus resupinus", "fhgh", "...."},
    {"porrectus flexus", "hghg", "...."},
    {"pes subbipunctis", "gjih", "..vv"},
    {"quilisma pes", "fgh", "w..", true, 0},
    {"epiphonus", "gh", ".~"},
    {"cephalicus", "hg", ".~"},
    {"bistropha", "hh", ".."},
    {"hollow, recitation", "hh", "or", false, 0},
    {"flat, natural", "iiii", "b.n.", false, 0},
};

tagNoteDef Record(char place, char shape)
{
    tagNoteDef r;
    r.step = Step(place);
    switch (shape) {
    case 'w': r.glyph = GLYPH_QUILISMA; break;
    case 'v': r.glyph = GLYPH_RHOMBUS; break;
    case '~': r.glyph = GLYPH_LIQUESCENT; break;
    case 'o': r.glyph = GLYPH_HOLLOW_PUNCTUM; break;
    case 'r': r.glyph = GLYPH_RECITATION; break;
    case 'c': r.glyph = GLYPH_PORRECTUS; break;
    case 'b': r.glyph = GLYPH_FLAT; break;
    case 'n': r.glyph = GLYPH_NATURAL; break;
    case ']': r.glyph = GLYPH_SPACER; break;
    default: r.glyph = GLYPH_PUNCTUM; break;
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
    doc.m_bShowTitle = doc.m_bShowMode = doc.m_bShowInitial = 0;
    doc.m_bShowLyrics = 1; // a lyric band under every staff, for the names; the lyric lines blank
    doc.m_notation.m_strLyrics = QStringLiteral(" \n").repeated(MAX_LINES);
    doc.m_nPageHeight = 1000;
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
    page.PaintOn(painter);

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
