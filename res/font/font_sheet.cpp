// Draws a sheet of the chant font into a PNG: every character large on a staff with its
// code, and two short staves laid out the way the editor places notes, clefs, marks, custodes
// and pausas, so that the outlines and their offsets can be checked by eye.
//
//     chant_font_sheet QXChant.ttf font-sheet.png [pixels per layout unit]
#include "NoteCharacters.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextStream>

#include <vector>

namespace {

int g_scale = 3;                    // pixels per layout unit; a third argument changes it
constexpr int kCellHeight = 39;    // the editor draws the chant font 39 layout units high
constexpr int kBand = 120;         // staff band height
constexpr int kCellWidth = 60;     // one cell of the sheet, in layout units
constexpr int kColumns = 8;
constexpr int kLabel = 16;         // label space under a cell's staff, in layout units
constexpr int kCellStaff = 95;     // a cell shows its band down to just under the bottom line
const QColor kGuide(230, 120, 40); // reference points and note boxes

// A staff band with its origin at the band's top-left, layout units with y up, as the editor
// draws it.
class Staff {
public:
    Staff(QPainter& p, const QRawFont& font, QPointF topLeft, int width)
        : m_p(p), m_font(font), m_origin(topLeft), m_width(width) {}

    QPointF At(double x, double y) const { return m_origin + QPointF(x * g_scale, -y * g_scale); }

    void Rules()
    {
        m_p.setPen(QPen(Qt::black, g_scale, Qt::SolidLine, Qt::FlatCap));
        for (int y : {-25, -45, -65, -85})
            m_p.drawLine(At(0, y), At(m_width, y));
    }

    void Text(double x, double y, char code, const QColor& colour = Qt::black)
    {
        QGlyphRun run;
        run.setRawFont(m_font);
        quint32 glyph = 0;
        int count = 1;
        const QChar ch(static_cast<char16_t>(static_cast<unsigned char>(code)));
        m_font.glyphIndexesForChars(&ch, 1, &glyph, &count);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, 0)});
        m_p.setPen(colour);
        m_p.drawGlyphRun(At(x, y), run);
    }

    void Line(double x0, double y0, double x1, double y1)
    {
        m_p.setPen(QPen(Qt::black, g_scale, Qt::SolidLine, Qt::FlatCap));
        m_p.drawLine(At(x0, y0), At(x1, y1));
    }

    void Mark(double x, double y)
    {
        m_p.setPen(QPen(kGuide, 1));
        const QPointF c = At(x, y);
        m_p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
        m_p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
    }

    void Box(double left, double bottom)
    {
        m_p.setPen(QPen(kGuide, 1, Qt::DotLine));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(QRectF(At(left, bottom + 10), At(left + 10, bottom)));
    }

    // The editor's pausas and bars: code -3 minima, -2 minor, 0 major, -1 maxima, at the
    // right edge x of a box whose top is t.
    void Bar(double x, double t, int code)
    {
        switch (code) {
        case -3: Line(x, t + 10, x, t - 10); break;
        case -2: Line(x, t - 10, x, t - 50); break;
        case -1: Line(x, t, x, t - 60); Line(x - 5, t, x - 5, t - 60); break;
        default: Line(x, t, x, t - 60); break;
        }
    }

    int Width() const { return m_width; }

private:
    QPainter& m_p;
    const QRawFont& m_font;
    QPointF m_origin;
    int m_width;
};

enum class Show { Note, Mark, Ledger, Clef, CustosLow, CustosHigh, Pausa, Overlay };

struct Sample {
    char code;
    QString name;
    Show show;
};

// The characters drawn for marks; the note characters come from their table.
const struct {
    char code;
    const char* name;
    Show show;
} kMarks[] = {
    {'W', "lower head of a pes", Show::Note},
    {'[', "custos, low note", Show::CustosLow}, {'\\', "custos, high note", Show::CustosHigh},
    {'U', "above the range", Show::Note},  {'V', "below the range", Show::Note},
    {'N', "dot", Show::Mark},              {'O', "ictus", Show::Mark},
    {'P', "upper episema", Show::Mark},    {'Q', "lower episema", Show::Mark},
    {'R', "front v. episema", Show::Mark}, {'S', "back v. episema", Show::Mark},
    {'T', "ledger segment", Show::Ledger}, {'\0', "note box", Show::Overlay},
    {'r', "front episema mark", Show::Mark},
};

// Every note character, named as the font names it ("punctumHollow" is "punctum hollow"), then
// the marks.
std::vector<Sample> Samples()
{
    std::vector<Sample> samples;
    for (const tagNoteCharacter& c : neumora::kNoteCharacters) {
        QString name;
        for (const char* p = c.name; *p; ++p) {
            if (*p >= 'A' && *p <= 'Z')
                name += QLatin1Char(' ');
            name += QChar::fromLatin1(*p).toLower();
        }
        const Show show = c.kind == NC_CLEF ? Show::Clef : c.kind == NC_PAUSA ? Show::Pausa : Show::Note;
        samples.push_back({c.glyph, name, show});
    }
    for (const auto& m : kMarks)
        samples.push_back({m.code, QString::fromLatin1(m.name), m.show});
    return samples;
}

void DrawCell(Staff& s, const Sample& cell)
{
    s.Rules();
    const double x = 20;
    switch (cell.show) {
    case Show::Note:      // on the middle line
        s.Box(x, -50);
        s.Text(x, -50, cell.code);
        s.Mark(x, -50);
        break;
    case Show::Mark:
        s.Text(x, -50, 'M', QColor(150, 150, 150));
        s.Text(x, -50, cell.code);
        s.Mark(x, -50);
        break;
    case Show::Ledger:    // a note above the staff on its ledger line
        s.Text(x, -10, 'M', QColor(150, 150, 150));
        s.Text(x - 5, -10, cell.code);
        s.Mark(x - 5, -10);
        break;
    case Show::Clef:      // on line 3: y = band top + 20 x line - 120
        s.Text(10, -60, cell.code);
        s.Mark(10, -60);
        break;
    case Show::CustosLow: // for a note whose box bottom is -90
    case Show::CustosHigh: {
        const double bottom = cell.show == Show::CustosLow ? -90 : -20;
        s.Box(x + 5, bottom);
        s.Text(x + 10, bottom, cell.code);
        s.Mark(x + 10, bottom);
        break;
    }
    case Show::Pausa:     // a pausa's box lies just under the top line
        s.Box(x, -35);
        s.Text(x, -35, cell.code);
        s.Mark(x, -35);
        break;
    case Show::Overlay:
        s.Text(x, -50, 'M', QColor(150, 150, 150));
        s.Text(x, -50, cell.code);
        s.Mark(x, -50);
        break;
    }
}

// A note as the editor places it: its character, then its marks at the same point.
struct Note {
    char code;
    int bottom;
    // Marks in the editor's drawing order; 'T' is drawn 5 left, 'r' and 's' are the long
    // vertical episemas, "R" and "S" drawn 6 lower.
    QByteArray marks;
    int gap = 10;
};

void DrawNotes(Staff& s, int x, const std::vector<Note>& notes)
{
    for (const Note& n : notes) {
        if (n.code == 'F' || n.code == 'G' || n.code == 'H' || n.code == 'I') {
            const int code = n.code == 'F' ? -3 : n.code == 'G' ? -2 : n.code == 'H' ? 0 : -1;
            s.Bar(x + 10, -25, code);
        } else {
            s.Text(x, n.bottom, n.code);
            for (char m : n.marks) {
                if (m == 'r' || m == 's')
                    s.Text(x, n.bottom - 6, m == 'r' ? 'R' : 'S');
                else
                    s.Text(m == 'T' ? x - 5 : x, n.bottom, m);
            }
        }
        x += 10 + n.gap;
    }
}

// A staff line as the editor lays it out: clef area, notes, custos area at the right end.
void DrawLine(Staff& s, bool doClef, int clefLine, bool flat, const std::vector<Note>& notes,
              int custosBottom)
{
    s.Rules();
    const char clef = doClef ? 'B' : 'C';
    const int advance = doClef ? 13 : 26;
    const int y = 20 * clefLine - 120;
    s.Text(0, y, clef);
    // The clef's flat is always on te: one step under a Do clef's line, three over a Fa clef's.
    if (flat)
        s.Text(advance, doClef ? y : y + 40, 'D');
    const int clefWidth = advance + (flat ? 8 : 0) + 10;
    DrawNotes(s, clefWidth, notes);
    const int x = s.Width();
    if (custosBottom == 0) {
        s.Bar(x, -25, -1);
    } else {
        const int d = 1 - (custosBottom + 10) / 10;
        s.Text(x - 5, -25 - 10 * d + 25, d < 5 ? '\\' : '[');
    }
}

void DrawLabel(QPainter& p, QRectF r, const Sample& cell)
{
    const int code = static_cast<unsigned char>(cell.code);
    const QString shown = code == 0 ? QStringLiteral("chr 0")
        : code == '\\'              ? QStringLiteral("\\")
                                    : QString(QChar(code));
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("0x%1  %2\n%3")
                   .arg(QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper(), shown,
                        cell.name));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4)
        g_scale = qBound(1, QByteArray(argv[3]).toInt(), 20);
    if (argc != 3 && argc != 4) {
        QTextStream(stderr) << "usage: chant_font_sheet FONT.ttf OUT.png [SCALE]\n";
        return 2;
    }
    const QRawFont font(QString::fromLocal8Bit(argv[1]), kCellHeight * g_scale);
    if (!font.isValid()) {
        QTextStream(stderr) << "cannot read the font " << argv[1] << "\n";
        return 1;
    }

    const std::vector<Sample> samples = Samples();
    const int count = int(samples.size());
    const int rows = (count + kColumns - 1) / kColumns;
    const int cellH = kCellStaff + kLabel;
    const int lineW = 480;
    const int width = kColumns * kCellWidth * g_scale + 40;
    const int height = (rows * cellH + 2 * (kBand + 20) + 40) * g_scale;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont labelFont(QStringLiteral("Liberation Sans"));
    labelFont.setPixelSize(4 * g_scale + 1);
    p.setFont(labelFont);

    for (int i = 0; i < count; ++i) {
        const QPointF topLeft(20 + (i % kColumns) * kCellWidth * g_scale, 20 + (i / kColumns) * cellH * g_scale);
        Staff staff(p, font, topLeft, kCellWidth - 6);
        DrawCell(staff, samples[i]);
        DrawLabel(p, QRectF(topLeft + QPointF(0, (kCellStaff - 4) * g_scale),
                            QSizeF((kCellWidth - 6) * g_scale, kLabel * g_scale)), samples[i]);
    }

    // Do clef on line 3 with its flat: step 0 (the clef's do) has its box bottom at -50.
    const double firstLine = 20 + rows * cellH * g_scale + 10 * g_scale;
    Staff one(p, font, QPointF(20, firstLine), lineW);
    DrawLine(one, true, 3, true, {
        {'M', -50, "N"}, {'M', -30, "P"}, {'M', -10, "T"}, {'M', -40, "O"},
        {'G', -35, ""},
        {'Z', -40, "", 0}, {'Z', -50, "", 0}, {'Z', -60, ""},
        {'Y', -70, "", 0}, {'M', -60, "Q"},
        {'L', -50, "RS"}, {'l', -40, ""},
        {'H', -35, ""},
        {'c', -40, ""}, {'K', -50, ""}, {'E', -60, ""}, {'M', -60, "NP"},
        {'M', -110, "T"}, {'U', -10, ""}, {'V', -120, ""},
        {'F', -35, ""}, {'M', -70, "Rr"},
    }, -80);
    // Fa clef on line 2: its fa (step -4) has its box bottom at -70, its te -40. The falling
    // neumes carry the long front stem that Make Complex gives them.
    Staff two(p, font, QPointF(20, firstLine + (kBand + 20) * g_scale), lineW);
    DrawLine(two, false, 2, true, {
        {'M', -70, ""}, {'M', -60, "", 0}, {'M', -50, "N"}, {'D', -40, ""}, {'M', -40, "P"},
        {'M', -30, "r", 0}, {'M', -40, "", 0}, {'M', -50, "N"}, {'I', -35, ""},
        {'M', -20, "r", 0}, {'M', -30, "O"}, {'Y', -40, "", 0}, {'M', -30, "Q"},
    }, 0);
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        QTextStream(stderr) << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
