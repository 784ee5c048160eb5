#include "NeumeDrawing.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kColumn = 10; // a head's column: heads of one neume abut edge to edge

// A head's middle: its pitch, half a box above its bottom.
double Middle(const tagNoteDef& n) { return n.rect.bottom + 5.0; }

QPolygonF Box(double x0, double y0, double x1, double y1)
{
    return QPolygonF({QPointF(x0, y0), QPointF(x0, y1), QPointF(x1, y1), QPointF(x1, y0)});
}

bool OnTheStaff(std::span<const tagNoteDef> notes)
{
    return std::none_of(notes.begin(), notes.end(), [](const tagNoteDef& n) { return n.flags & (NF_ABOVE | NF_BELOW); });
}

// The column of each note: a stacked pair shares one. Notes on a column of their own keep their box.
std::vector<int> Columns(NeumeShape shape, int n)
{
    std::vector<int> col(n);
    std::iota(col.begin(), col.end(), 0);
    switch (shape) {
    case NeumeShape::Pes:
    case NeumeShape::QuilismaPes:
    case NeumeShape::Epiphonus:
    case NeumeShape::Scandicus:
    case NeumeShape::Salicus:
    case NeumeShape::TorculusResupinus:
        col[n - 1] = n - 2; // the pes at the end
        break;
    case NeumeShape::PesSubpunctis:
        for (int i = 1; i < n; ++i)
            col[i] = i - 1; // the pes at the start
        break;
    case NeumeShape::ScandicusFlexus:
        col = {0, 1, 1, 2};
        break;
    case NeumeShape::Porrectus:
        col = {0, 1, 1};
        break;
    case NeumeShape::PorrectusFlexus:
        col = {0, 1, 1, 2};
        break;
    default:
        break;
    }
    return col;
}

bool HasOblique(NeumeShape shape, std::span<const tagNoteDef> notes)
{
    return (shape == NeumeShape::Porrectus || shape == NeumeShape::PorrectusFlexus)
        && notes[0].glyph == GLYPH_PUNCTUM && notes[1].glyph == GLYPH_PUNCTUM;
}

bool IsVirgaHead(NeumeShape shape, const tagNoteDef& first)
{
    return (shape == NeumeShape::Climacus || shape == NeumeShape::Ancus || shape == NeumeShape::ClimacusResupinus)
        && first.glyph == GLYPH_PUNCTUM;
}

} // namespace

bool HasLeadingStem(NeumeShape shape)
{
    return shape == NeumeShape::Clivis || shape == NeumeShape::Cephalicus || shape == NeumeShape::Porrectus
        || shape == NeumeShape::PorrectusFlexus;
}

tagNeumeDrawing DrawingOfNeume(std::span<const tagNoteDef> notes)
{
    tagNeumeDrawing d;
    const int n = int(notes.size());
    d.head.assign(n, true);
    for (const tagNoteDef& r : notes)
        d.left.push_back(r.rect.left);
    if (n == 0)
        return d;
    d.shape = n > 1 && OnTheStaff(notes) ? ShapeOfNeume(notes) : NeumeShape::Single;

    const bool oblique = HasOblique(d.shape, notes);
    const bool porrectus = d.shape == NeumeShape::Porrectus || d.shape == NeumeShape::PorrectusFlexus;
    // A porrectus drawn with heads is a run of joined heads, as before the oblique.
    const std::vector<int> col = porrectus && !oblique ? Columns(NeumeShape::Puncta, n) : Columns(d.shape, n);
    const int columns = col.back() + 1;
    // A column stands centred on the boxes it spans.
    const int span = notes.back().rect.right - notes.front().rect.left;
    const int offset = columns < n ? (span - columns * kColumn) / 2 : 0;
    if (columns < n)
        for (int i = 0; i < n; ++i)
            d.left[i] = notes.front().rect.left + offset + col[i] * kColumn;

    for (int i = 1; i < n; ++i) {
        if (oblique && i == 1)
            continue; // the oblique joins them
        if (col[i] == col[i - 1]) {
            // A stacked pair: the thin stroke on the column's right, from one head's middle to the other's.
            const double right = d.left[i] + kHeadInkRight;
            d.ink.push_back(Box(right - kNeumeThin, Middle(notes[i - 1]), right, Middle(notes[i])));
            continue;
        }
        tagNoteDef before = notes[i - 1], note = notes[i];
        before.rect.left = d.left[i - 1];
        note.rect.left = d.left[i];
        if (const std::optional<tagNeumeStroke> join = NeumeJoin(before, note))
            d.joins.push_back(*join);
    }

    const double first = Middle(notes[0]);
    const double frontLeft = d.left[0] + kHeadInkLeft;
    if (oblique) {
        // From the first pitch down to the second: the heads' height at both ends, as wide as two heads.
        constexpr double half = 5.6;
        const double x1 = d.left[1] + kHeadInkRight, second = Middle(notes[1]);
        d.ink.push_back(QPolygonF({QPointF(frontLeft, first - half), QPointF(frontLeft, first + half),
                                   QPointF(x1, second + half), QPointF(x1, second - half)}));
        d.head[0] = d.head[1] = false;
        d.ink.push_back(Box(frontLeft, first - 15, frontLeft + kNeumeStem, first));
    } else if (HasLeadingStem(d.shape) && notes[0].glyph == GLYPH_PUNCTUM) {
        // Down the first head's left side to under the second head.
        d.ink.push_back(Box(frontLeft, Middle(notes[1]) - 7, frontLeft + kNeumeStem, first));
    }
    if (IsVirgaHead(d.shape, notes[0])) {
        // The first note of a climacus is a virga: its stem down on the right.
        const double right = d.left[0] + kHeadInkRight;
        d.ink.push_back(Box(right - kNeumeStem, first - 17, right, first));
    }
    return d;
}

int DrawnHeadOffset(const tagNoteDef* notes, int count, int index)
{
    if (index < 0 || index >= count)
        return 0;
    auto joined = [notes](int k) {
        return (notes[k].complexPart == CP_FIRST || notes[k].complexPart == CP_INNER)
            && (notes[k + 1].complexPart == CP_INNER || notes[k + 1].complexPart == CP_LAST);
    };
    int first = index, last = index;
    while (first > 0 && joined(first - 1))
        --first;
    while (last + 1 < count && joined(last))
        ++last;
    if (first == last)
        return 0;
    const tagNeumeDrawing d = DrawingOfNeume(std::span<const tagNoteDef>(notes + first, size_t(last - first + 1)));
    return d.left[size_t(index - first)] - notes[index].rect.left;
}
