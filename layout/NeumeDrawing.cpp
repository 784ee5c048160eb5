#include "NeumeDrawing.h"

#include "ChantGlyphs.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kColumn = 10; // a head's column: heads of one neume abut edge to edge

// A head's middle: its pitch, half a box above its bottom.
double Middle(const tagNoteDef& n) { return n.rect.bottom + 5.0; }

CDcPolygon Box(double x0, double y0, double x1, double y1)
{
    return CDcPolygon({QPointF(x0, y0), QPointF(x0, y1), QPointF(x1, y1), QPointF(x1, y0)});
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

// Where a shape's oblique starts: a porrectus's first note, the second of a torculus resupinus
// (a head and a porrectus); -1 for none. The oblique stands for two puncta.
int ObliqueStart(NeumeShape shape, std::span<const tagNoteDef> notes)
{
    int at = -1;
    if (shape == NeumeShape::Porrectus || shape == NeumeShape::PorrectusFlexus)
        at = 0;
    else if (shape == NeumeShape::TorculusResupinus)
        at = 1;
    if (at < 0 || notes[at].glyph != GLYPH_PUNCTUM || notes[at + 1].glyph != GLYPH_PUNCTUM)
        return -1;
    return at;
}

bool IsVirgaHead(NeumeShape shape, const tagNoteDef& first)
{
    return (shape == NeumeShape::Climacus || shape == NeumeShape::Ancus || shape == NeumeShape::ClimacusResupinus)
        && first.glyph == GLYPH_PUNCTUM;
}

// One part of a neume drawn as one shape: a neume of no named shape is drawn as the shapes its
// notes make from left to right, each of up to four notes, as the books cut a long melisma.
struct Segment {
    int from, to; // notes [from, to)
    NeumeShape shape;
};

std::vector<Segment> Segments(NeumeShape shape, std::span<const tagNoteDef> notes)
{
    const int n = int(notes.size());
    if (shape != NeumeShape::Puncta)
        return {{0, n, shape}};
    std::vector<Segment> out;
    for (int i = 0; i < n;) {
        int length = 1;
        NeumeShape found = NeumeShape::Single;
        for (int l = std::min(4, n - i); l >= 2; --l) {
            const NeumeShape s = neumora::ShapeOfNeume(notes.subspan(size_t(i), size_t(l)));
            if (s != NeumeShape::Puncta && s != NeumeShape::Single) {
                length = l;
                found = s;
                break;
            }
        }
        // Notes that make no shape with the next ones stay joined to each other, as before the shapes.
        if (found == NeumeShape::Single && !out.empty() && out.back().shape == NeumeShape::Puncta)
            out.back().to = i + 1;
        else
            out.push_back({i, i + length, found == NeumeShape::Single ? NeumeShape::Puncta : found});
        i += length;
    }
    return out;
}

// The oblique of a porrectus from (x0, y0) to (x1, y1): the heads' height at both ends, its edges
// swung as the pen draws it, leaving the first pitch level and arriving level at the second.
CDcPolygon Oblique(double x0, double y0, double x1, double y1)
{
    constexpr double half = 5.6;
    constexpr int steps = 12;
    CDcPolygon upper, lower;
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double ease = t * t * (3 - 2 * t);
        const double x = x0 + t * (x1 - x0), y = y0 + ease * (y1 - y0);
        upper << QPointF(x, y + half);
        lower << QPointF(x, y - half);
    }
    CDcPolygon shape = lower;
    for (auto it = upper.crbegin(); it != upper.crend(); ++it)
        shape << *it;
    return shape;
}

} // namespace

namespace neumora {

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
    for (const tagNoteDef& r : notes) {
        d.left.push_back(r.rect.left);
        d.glyph.push_back(r.glyph);
    }
    if (n == 0)
        return d;
    d.shape = n > 1 && OnTheStaff(notes) ? ShapeOfNeume(notes) : NeumeShape::Single;
    const std::vector<Segment> segments =
        d.shape == NeumeShape::Single ? std::vector<Segment>{{0, n, NeumeShape::Single}} : Segments(d.shape, notes);

    // Each note's column over the whole neume, and where each oblique starts.
    std::vector<int> col(n);
    std::vector<int> obliques;
    int columns = 0;
    for (const Segment& seg : segments) {
        const std::span<const tagNoteDef> part = notes.subspan(size_t(seg.from), size_t(seg.to - seg.from));
        const int oblique = ObliqueStart(seg.shape, part);
        // A porrectus drawn with heads is a run of joined heads.
        const bool heads = oblique < 0 && (seg.shape == NeumeShape::Porrectus || seg.shape == NeumeShape::PorrectusFlexus);
        const std::vector<int> local = Columns(heads ? NeumeShape::Puncta : seg.shape, int(part.size()));
        for (size_t i = 0; i < local.size(); ++i)
            col[size_t(seg.from) + i] = columns + local[i];
        columns += local.back() + 1;
        if (oblique >= 0)
            obliques.push_back(seg.from + oblique);
    }
    // The columns stand centred on the boxes they span.
    if (columns < n) {
        const int span = notes.back().rect.right - notes.front().rect.left;
        const int offset = (span - columns * kColumn) / 2;
        for (int i = 0; i < n; ++i)
            d.left[i] = notes.front().rect.left + offset + col[i] * kColumn;
    }
    // Heads at one pitch stand a little apart, as the books print repeated notes, the run kept
    // centred where it was.
    constexpr int kRepeatGap = 3;
    int spread = 0;
    for (int i = 1; i < n; ++i) {
        if (notes[i].step == notes[i - 1].step && col[i] != col[i - 1])
            spread += kRepeatGap;
        d.left[i] += spread;
    }
    for (int i = 0; i < n; ++i)
        d.left[i] -= spread / 2;
    auto startsSegment = [&segments](int i) {
        return std::any_of(segments.begin(), segments.end(), [i](const Segment& s) { return s.from == i; });
    };
    auto obliqueAt = [&obliques](int i) { return std::find(obliques.begin(), obliques.end(), i) != obliques.end(); };

    for (int i = 1; i < n; ++i) {
        if (obliqueAt(i - 1))
            continue; // the oblique joins them
        if (segments.size() > 1 && startsSegment(i))
            continue; // the shapes of a long melisma stand side by side
        if (col[i] == col[i - 1]) {
            // A stacked pair: the thin stroke on the column's right, from one head's middle to the other's.
            const double right = d.left[i] + kHeadInkRight;
            d.ink.push_back(Box(right - kNeumeThin, Middle(notes[i - 1]), right, Middle(notes[i])));
            if (d.glyph[i - 1] == GLYPH_PUNCTUM)
                d.glyph[i - 1] = CH_PES_LOWER;
            continue;
        }
        tagNoteDef before = notes[i - 1], note = notes[i];
        before.rect.left = d.left[i - 1];
        note.rect.left = d.left[i];
        if (const std::optional<tagNeumeStroke> join = NeumeJoin(before, note))
            d.joins.push_back(*join);
    }

    for (int at : obliques) {
        const double from = Middle(notes[at]), x0 = d.left[at] + kHeadInkLeft;
        d.ink.push_back(Oblique(x0, from, d.left[at + 1] + kHeadInkRight, Middle(notes[at + 1])));
        d.head[at] = d.head[at + 1] = false;
    }
    for (const Segment& seg : segments) {
        const tagNoteDef& head = notes[seg.from];
        const double first = Middle(head), frontLeft = d.left[seg.from] + kHeadInkLeft;
        if (HasLeadingStem(seg.shape) && head.glyph == GLYPH_PUNCTUM) {
            // Down the first head's left side: under the second head, or the oblique's start.
            const double foot = obliqueAt(seg.from) ? first - 15 : Middle(notes[seg.from + 1]) - 7;
            d.ink.push_back(Box(frontLeft, foot, frontLeft + kNeumeStem, first));
        }
        if (IsVirgaHead(seg.shape, head)) {
            // The first note of a climacus is a virga: its stem down on the right.
            const double right = d.left[seg.from] + kHeadInkRight;
            d.ink.push_back(Box(right - kNeumeStem, first - 17, right, first));
        }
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

} // namespace neumora
