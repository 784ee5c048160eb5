// Whether the notes of a neume read as one neume on paper: the notes pass is replayed without the
// staff lines (which would join everything) into a picture, and its ink is cut into connected
// components.
#include "ChantGlyphs.h"
#include "ChantPageFixture.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <queue>

namespace {

constexpr int kScale = 8; // pixels per layout unit

struct Neume {
    const char* name;
    std::vector<int> steps;
    bool complex;       // one complex neume, or single notes
    int flags = 0;      // on the first note
    char glyph = GLYPH_PUNCTUM;
};

class NeumeInkTest : public ChantPageTest {
protected:
    // The notes pass's heads, marks and joins on line 0, drawn as the painter context draws them,
    // without the staff rules, the clef and the final bar.
    QImage InkOfNotes(const CRecordingDC& dc)
    {
        const tagLineDef& l = page->m_lines[0];
        const QRect area(0, 0, (l.rcNotes.right - l.rcNotes.left) * kScale, 120 * kScale);
        QImage image(area.size(), QImage::Format_Grayscale8);
        image.fill(255);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRawFont font(QStringLiteral(NEUMORA_BUILD_FONT_FILE), 39 * kScale);
        auto at = [&l](QPoint page) {
            return QPointF((page.x() - l.rcNotes.left) * kScale, (l.rcNotes.top - page.y()) * kScale);
        };
        for (const tagDcCall& c : dc.Calls()) {
            const QPoint from = c.kind == tagDcCall::Polygon ? c.pagePoints.first().toPoint() : c.pageFrom;
            if (from.x() < l.rcNotes.left || from.x() >= l.rcCustos.left)
                continue; // the clef and what stands in the custos area
            if (c.kind == tagDcCall::Text) {
                QGlyphRun run;
                run.setRawFont(font);
                run.setGlyphIndexes(font.glyphIndexesForString(c.text));
                run.setPositions({QPointF(0, 0)});
                p.setPen(Qt::black);
                p.drawGlyphRun(at(c.pageFrom), run);
            } else if (c.kind == tagDcCall::Line && c.from.y() != c.to.y()) {
                p.setPen(QPen(Qt::black, c.pen.width * kScale, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(at(c.pageFrom), at(c.pageTo));
            } else if (c.kind == tagDcCall::Polygon) {
                QPolygonF shape;
                for (QPointF q : c.pagePoints)
                    shape << QPointF((q.x() - l.rcNotes.left) * kScale, (l.rcNotes.top - q.y()) * kScale);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawPolygon(shape);
            }
        }
        return image;
    }

    // The connected components of dark pixels, as the columns each one spans.
    static std::vector<std::pair<int, int>> Components(const QImage& image)
    {
        const int w = image.width(), h = image.height();
        std::vector<int> label(size_t(w) * h, -1);
        auto dark = [&image](int x, int y) { return image.constScanLine(y)[x] < 128; };
        std::vector<std::pair<int, int>> spans;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!dark(x, y) || label[size_t(y) * w + x] >= 0)
                    continue;
                const int id = int(spans.size());
                spans.push_back({x, x});
                std::queue<QPoint> todo;
                todo.push({x, y});
                label[size_t(y) * w + x] = id;
                while (!todo.empty()) {
                    const QPoint q = todo.front();
                    todo.pop();
                    spans[id].first = std::min(spans[id].first, q.x());
                    spans[id].second = std::max(spans[id].second, q.x());
                    for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint n = q + d;
                        if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h || !dark(n.x(), n.y()))
                            continue;
                        int& seen = label[size_t(n.y()) * w + n.x()];
                        if (seen < 0) {
                            seen = id;
                            todo.push(n);
                        }
                    }
                }
            }
        }
        return spans;
    }
};

} // namespace

TEST_F(NeumeInkTest, EachNeumeIsOneConnectedInkAndSeparateNotesAreNot)
{
    // Default clef: step 0 is middle C on the third line. A falling neume carries the long front
    // episema that Make Complex gives it, which is its leading stem; on a rising one that episema
    // is a mark apart from the heads, so they are entered without it here.
    const int L = NF_VEPISEMA_FRONT_LONG;
    const Neume neumes[] = {
        {"pes of a second", {0, 1}, true},
        {"scandicus", {0, 1, 2}, true},
        {"climacus", {3, 2, 1}, true, L},
        {"torculus resupinus", {0, 2, 1, 2}, true},
        {"pes of a fourth", {0, 3}, true},
        {"clivis", {2, 1}, true, L},
        {"clivis of a fifth", {3, -1}, true, L},
        {"torculus", {0, 2, 0}, true},
        {"porrectus of three heads", {2, 0, 2}, true, L},
        {"porrectus of the font", {2}, false, 0, GLYPH_PORRECTUS},
        {"scandicus of single notes", {0, 1, 2}, false},
        {"torculus of quilisma and liquescent", {0, 2, 0}, true, 0, GLYPH_QUILISMA},
    };
    std::vector<std::pair<int, int>> records; // each neume's first and last record
    for (const Neume& n : neumes) {
        const int first = doc.m_notation.m_nCount;
        for (size_t i = 0; i < n.steps.size(); ++i) {
            const bool last = i + 1 == n.steps.size();
            tagNoteDef r;
            r.glyph = i == 0 ? n.glyph : (n.glyph == GLYPH_QUILISMA && last ? GLYPH_LIQUESCENT : GLYPH_PUNCTUM);
            r.step = n.steps[i];
            r.flags = i == 0 ? n.flags : 0;
            r.complexPart = !n.complex ? CP_SINGLE : i == 0 ? CP_FIRST : last ? CP_LAST : CP_INNER;
            doc.m_notation.InsertNote(doc.m_notation.m_nCount, r);
        }
        records.push_back({first, doc.m_notation.m_nCount - 1});
    }
    Layout();
    ASSERT_EQ(page->m_nLines, 1);
    auto dc = NotesDC();
    page->DrawNotes(*dc);
    const std::vector<std::pair<int, int>> ink = Components(InkOfNotes(*dc));

    for (size_t i = 0; i < std::size(neumes); ++i) {
        SCOPED_TRACE(neumes[i].name);
        // The neume's columns: its boxes, and past them as far as its heads (and the font's porrectus)
        // reach, short of where a neighbour's heads begin.
        const int left = (doc.m_notation.m_notes[records[i].first].rect.left - 2) * kScale;
        const int right = (doc.m_notation.m_notes[records[i].second].rect.right + 7) * kScale;
        int inside = 0, across = 0;
        for (const auto& [from, to] : ink) {
            const bool within = from >= left && to <= right;
            inside += within;
            across += !within && from < right && to > left;
        }
        EXPECT_EQ(across, 0) << "ink running into a neighbour";
        EXPECT_EQ(inside, neumes[i].complex ? 1 : int(neumes[i].steps.size()));
    }
}

namespace {

// One neume drawn alone on the staff, its picture and its records as laid out.
class NeumeShapeInkTest : public NeumeInkTest {
protected:
    void Draw(std::vector<int> steps, std::vector<char> glyphs = {}, int firstFlags = 0)
    {
        doc.m_notation.ClearNotes();
        for (size_t i = 0; i < steps.size(); ++i) {
            tagNoteDef r;
            r.glyph = i < glyphs.size() ? glyphs[i] : GLYPH_PUNCTUM;
            r.step = steps[i];
            r.flags = i == 0 ? firstFlags : 0;
            r.complexPart = steps.size() < 2 ? CP_SINGLE : i == 0 ? CP_FIRST : i + 1 == steps.size() ? CP_LAST : CP_INNER;
            doc.m_notation.InsertNote(doc.m_notation.m_nCount, r);
        }
        Layout();
        auto dc = NotesDC();
        page->DrawNotes(*dc);
        image = InkOfNotes(*dc);
    }

    const tagNoteDef& Note(int i) const { return doc.m_notation.m_notes[i]; }
    double Middle(int i) const { return Note(i).rect.bottom + 5.0; }

    // Whether there is ink at a point of the line's notes rectangle (layout units, y up from its top).
    bool Dark(double x, double y) const
    {
        const int px = int(x * kScale), py = int(-y * kScale);
        if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
            return false;
        return image.constScanLine(py)[px] < 128;
    }

    // The columns of ink in the rows from y0 up to y1, as [from, to] in layout units.
    std::pair<double, double> InkAcross(double y0, double y1) const
    {
        double from = 1e9, to = -1e9;
        for (int py = int(-y1 * kScale); py <= int(-y0 * kScale); ++py)
            for (int px = 0; px < image.width(); ++px)
                if (image.constScanLine(py)[px] < 128) {
                    from = std::min(from, double(px) / kScale);
                    to = std::max(to, double(px) / kScale);
                }
        return {from, to};
    }

    QImage image;
};

} // namespace

TEST_F(NeumeShapeInkTest, APesStandsAsOneColumnCentredOnItsBoxes)
{
    for (const std::vector<int>& steps : {std::vector<int>{0, 1}, std::vector<int>{0, 3}, std::vector<int>{-1, 3}}) {
        SCOPED_TRACE(testing::Message() << "pes " << steps[0] << " to " << steps[1]);
        Draw(steps);
        const auto lower = InkAcross(Middle(0) - 2, Middle(0) + 2);
        const auto upper = InkAcross(Middle(1) - 2, Middle(1) + 2);
        const double overlap = std::min(lower.second, upper.second) - std::max(lower.first, upper.first);
        const double narrower = std::min(lower.second - lower.first, upper.second - upper.first);
        EXPECT_GE(overlap, 0.9 * narrower);
        // Centred on the two boxes, 0 to 20.
        EXPECT_NEAR((lower.first + lower.second) / 2, (Note(0).rect.left + Note(1).rect.right) / 2.0, 1.0);
        // The thin stroke joins them on the right, and nothing on the left.
        const double between = (Middle(0) + Middle(1)) / 2;
        EXPECT_TRUE(Dark(upper.second - 0.3, between));
        EXPECT_FALSE(Dark(upper.first + 2, between) && steps[1] - steps[0] > 2);
    }
}

TEST_F(NeumeShapeInkTest, APorrectusFallsAsOneObliqueWithItsLastHeadOnTheEnd)
{
    struct Case {
        const char* name;
        std::vector<int> steps;
        int at; // the oblique's first note
    };
    const Case cases[] = {
        {"porrectus of a second", {2, 1, 2}, 0},
        {"porrectus of a third", {2, 0, 2}, 0},
        {"porrectus of a fifth", {2, -2, 2}, 0},
        {"torculus resupinus: a head and a porrectus", {-2, 2, 0, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(c.steps, {}, NF_VEPISEMA_FRONT_LONG);
        const int a = c.at;
        // Ink all along the line from the first pitch to the second, which two heads side by side
        // leave open.
        const double x0 = InkAcross(Middle(a) - 1, Middle(a) + 1).second - 20;
        const double x1 = InkAcross(Middle(a + 1) - 1, Middle(a + 1) + 1).second - 1;
        EXPECT_GT(x1 - x0, 15) << "as wide as two heads";
        for (double t = 0; t <= 1.0; t += 0.05)
            EXPECT_TRUE(Dark(x0 + t * (x1 - x0), Middle(a) + t * (Middle(a + 1) - Middle(a)))) << "at " << t;
        // The last head stands over the oblique's end.
        const auto last = InkAcross(Middle(a + 2) + 5.7, Middle(a + 2) + 5.9); // above the oblique
        EXPECT_NEAR(last.second, x1 + 1, 1.0);
        EXPECT_GT(last.first, x0 + 5);
        // A porrectus has its leading stem under the first pitch on the left.
        if (a == 0) {
            EXPECT_TRUE(Dark(x0, Middle(a) - 12));
        }
    }
}

TEST_F(NeumeShapeInkTest, HeadsAtOnePitchStandApart)
{
    // After a spacer, so that the run has room on both sides.
    doc.m_notation.ClearNotes();
    Add(GLYPH_SPACER, 1);
    for (int part : {CP_FIRST, CP_INNER, CP_LAST}) {
        tagNoteDef r;
        r.glyph = GLYPH_PUNCTUM;
        r.step = 1;
        r.complexPart = part;
        doc.m_notation.InsertNote(doc.m_notation.m_nCount, r);
    }
    Layout();
    auto dc = NotesDC();
    page->DrawNotes(*dc);
    const auto ink = Components(InkOfNotes(*dc));
    ASSERT_EQ(ink.size(), 3u) << "three heads, not one bar";
    for (size_t i = 1; i < ink.size(); ++i)
        EXPECT_GE(ink[i].first - ink[i - 1].second, 2 * kScale);
    // The run stays centred on its boxes.
    EXPECT_NEAR((ink.front().first + ink.back().second) / 2.0 / kScale,
                (Note(1).rect.left + Note(3).rect.right) / 2.0, 1.0);
}

TEST_F(NeumeShapeInkTest, StemsStandWhereTheBooksPutThem)
{
    struct Case {
        const char* name;
        std::vector<int> steps;
        std::vector<char> glyphs;
        bool stemLeft, stemRight; // ink under the first head on its left and right side
    };
    const Case cases[] = {
        {"climacus: a virga, its stem on the right", {3, 2, 1}, {GLYPH_PUNCTUM, GLYPH_RHOMBUS, GLYPH_RHOMBUS}, false, true},
        {"clivis: the leading stem on the left, the stroke down to its second head on the right", {3, 1}, {}, true, true},
        {"pes: no stem", {1, 3}, {}, false, false},
        {"torculus: no stem", {1, 3, 2}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Make Complex's long front episema on every first note: only a clivis shows it.
        Draw(c.steps, c.glyphs, NF_VEPISEMA_FRONT_LONG);
        const double under = Middle(0) - 7.5;
        const double left = Note(0).rect.left;
        EXPECT_EQ(Dark(left + 0.4, under), c.stemLeft);
        EXPECT_EQ(Dark(left + 9.6, under), c.stemRight);
        EXPECT_FALSE(Dark(left + 5, under));
    }
}

TEST_F(NeumeInkTest, AClefChangeHasItsOwnRoomBeforeTheNextNote)
{
    for (char clef : {GLYPH_CLEF_DO, GLYPH_CLEF_FA}) {
        SCOPED_TRACE(clef == GLYPH_CLEF_DO ? "Do clef" : "Fa clef");
        doc.m_notation.ClearNotes();
        Add(GLYPH_PAUSA_MAXIMA, 0);
        Add(clef, 3); // on the third line
        Add(GLYPH_PUNCTUM, 0);
        Layout();
        auto dc = NotesDC();
        page->DrawNotes(*dc);
        std::vector<std::pair<int, int>> ink = Components(InkOfNotes(*dc));
        // The note is the rightmost ink; everything before it is the bar and the clef.
        std::sort(ink.begin(), ink.end(), [](auto a, auto b) { return a.second < b.second; });
        ASSERT_GE(ink.size(), 3u);
        const auto note = ink.back();
        for (size_t i = 0; i + 1 < ink.size(); ++i)
            EXPECT_LT(ink[i].second, note.first - 4 * kScale) << "the clef runs into the note";
    }
}
