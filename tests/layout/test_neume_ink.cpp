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
            if (c.pageFrom.x() < l.rcNotes.left || c.pageFrom.x() >= l.rcCustos.left)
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
