// The glyph table of a TrueType face: outlines with their components placed, and a glyph's bytes
// and components for a writer that embeds a subset.
#include "SfntFont.h"

#include "SfntBytes.h"
#include "SfntFixed.h"

#include <array>

namespace neumora::sfnt {
namespace {

// Nested composite glyphs deeper than this are refused (real fonts nest two or three deep).
constexpr int kMaxComponentDepth = 16;
// Components read for one outline, all levels together: nesting that repeats glyphs at every level
// would otherwise cost exponential time.
constexpr int kMaxComponents = 1024;
constexpr int kMaxOutlinePoints = 1 << 16;

} // namespace

int CSfntFont::LeftBearingUnits(quint32 glyph) const
{
    CBytes b(m_data);
    if (glyph < quint32(m_metricCount))
        return b.S16(m_hmtx.offset + 4 * quint64(glyph) + 2);
    return b.S16(m_hmtx.offset + 4 * quint64(m_metricCount) + 2 * quint64(glyph - m_metricCount));
}

bool CSfntFont::GlyphOutline(quint32 glyph, Outline& outline) const
{
    outline = Outline{};
    int64_t shift = 0;
    if (!AddGlyph(glyph, 0, outline, shift))
        return false;
    // The origin is where the metrics put it: a glyph whose left side bearing differs from its
    // leftmost point is moved by the difference.
    if (shift != 0)
        for (Outline::Point& p : outline.points)
            p.x += shift;
    return true;
}

bool CSfntFont::GlyphRange(quint32 glyph, quint64& start, quint64& end) const
{
    CBytes b(m_data);
    start = m_longLoca ? b.U32(m_loca.offset + 4 * quint64(glyph)) : 2 * quint64(b.U16(m_loca.offset + 2 * quint64(glyph)));
    end = m_longLoca ? b.U32(m_loca.offset + 4 * quint64(glyph) + 4) : 2 * quint64(b.U16(m_loca.offset + 2 * quint64(glyph) + 2));
    return !b.Failed() && start <= end && end <= m_glyf.length;
}

QByteArrayView CSfntFont::GlyphData(quint32 glyph) const
{
    quint64 start = 0, end = 0;
    if (glyph >= quint32(m_glyphCount) || !GlyphRange(glyph, start, end))
        return {};
    return QByteArrayView(m_data).sliced(qsizetype(m_glyf.offset + start), qsizetype(end - start));
}

QVector<quint32> CSfntFont::Components(quint32 glyph) const
{
    const QByteArrayView data = GlyphData(glyph);
    const QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    CBytes b(bytes);
    QVector<quint32> components;
    if (data.size() < 10 || b.S16(0) >= 0)
        return components;
    quint64 p = 10;
    // Ends at the glyph's last byte at the latest, as a read past it fails.
    for (quint16 flags = 0x20; (flags & 0x20) && !b.Failed();) {
        flags = b.U16(p);
        const quint16 component = b.U16(p + 2);
        if (b.Failed())
            break;
        components.append(component);
        p += 4 + ((flags & 1) ? 4 : 2);
        p += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
    }
    return components;
}

bool CSfntFont::AddGlyph(quint32 glyph, int depth, Outline& outline, int64_t& originShift) const
{
    if (glyph >= quint32(m_glyphCount) || depth > kMaxComponentDepth || ++outline.glyphsRead > kMaxComponents)
        return false;
    quint64 start = 0, end = 0;
    if (!GlyphRange(glyph, start, end))
        return false;
    CBytes b(m_data);
    if (end == start)
        return true;   // a blank glyph
    const quint64 at = m_glyf.offset + start;
    const quint64 limit = m_glyf.offset + end;
    const int contours = b.S16(at);
    if (end - start < 10)
        return false;
    originShift = (int64_t(LeftBearingUnits(glyph)) - b.S16(at + 2)) * 64;
    if (contours >= 0) {
        const int base = outline.points.size();
        quint64 p = at + 10;
        int pointCount = 0;
        for (int c = 0; c < contours; ++c) {
            const int last = b.U16(p + 2 * quint64(c));
            if (c > 0 && last < pointCount)
                return false;   // contour ends must rise
            outline.contourEnds.append(base + last);
            pointCount = last + 1;
        }
        p += 2 * quint64(contours);
        if (base + pointCount > kMaxOutlinePoints)
            return false;
        p += 2 + quint64(b.U16(p));   // past the instructions
        QVector<quint8> flags(pointCount);
        for (int i = 0; i < pointCount;) {
            const quint8 flag = b.U8(p++);
            int repeat = 1;
            if (flag & 8)
                repeat += b.U8(p++);
            for (; repeat > 0 && i < pointCount; --repeat)
                flags[i++] = flag;
        }
        outline.points.resize(base + pointCount);
        // x coordinates, then y: each either a byte with its sign in the flags, the same as before, or
        // a signed word.
        for (int axis = 0; axis < 2; ++axis) {
            const quint8 shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            int64_t value = 0;
            for (int i = 0; i < pointCount; ++i) {
                const quint8 flag = flags[i];
                if (flag & shortBit) {
                    value += (flag & sameBit) ? b.U8(p) : -int(b.U8(p));
                    p += 1;
                } else if (!(flag & sameBit)) {
                    value += b.S16(p);
                    p += 2;
                }
                (axis == 0 ? outline.points[base + i].x : outline.points[base + i].y) = value * 64;
                outline.points[base + i].onCurve = flag & 1;
            }
        }
        return !b.Failed() && p <= limit;
    }
    // A composite: each component's points, moved by its offset (matching points are not supported).
    quint64 p = at + 10;
    for (;;) {
        const quint16 flags = b.U16(p), component = b.U16(p + 2);
        p += 4;
        int64_t dx = 0, dy = 0;
        const bool words = flags & 1;
        dx = words ? b.S16(p) : qint8(b.U8(p));
        dy = words ? b.S16(p + 2) : qint8(b.U8(p + 1));
        p += words ? 4 : 2;
        if (!(flags & 2) || b.Failed())
            return false;
        std::array<int64_t, 4> m{0x10000, 0, 0, 0x10000};   // 16.16
        const auto f2dot14 = [&](quint64 q) { return int64_t(b.S16(q)) * 4; };
        if (flags & 8) {
            m[0] = m[3] = f2dot14(p);
            p += 2;
        } else if (flags & 0x40) {
            m = {f2dot14(p), 0, 0, f2dot14(p + 2)};
            p += 4;
        } else if (flags & 0x80) {
            m = {f2dot14(p), f2dot14(p + 2), f2dot14(p + 4), f2dot14(p + 6)};
            p += 8;
        }
        const int first = outline.points.size();
        int64_t componentShift = 0;
        if (!AddGlyph(component, depth + 1, outline, componentShift) || p > limit || b.Failed())
            return false;
        if (flags & 0x200)   // the component's metrics are the glyph's
            originShift = componentShift;
        const bool transformed = m != std::array<int64_t, 4>{0x10000, 0, 0, 0x10000};
        for (int i = first; i < outline.points.size(); ++i) {
            auto& pt = outline.points[i];
            if (transformed) {
                const int64_t x = pt.x, y = pt.y;
                pt.x = MulFix(x, m[0]) + MulFix(y, m[2]);
                pt.y = MulFix(x, m[1]) + MulFix(y, m[3]);
            }
            pt.x += dx * 64;
            pt.y += dy * 64;
        }
        if (!(flags & 0x20))
            break;
    }
    return true;
}

} // namespace neumora::sfnt
