/*
 * Builds the button icons as drawing functions rather than bitmaps. Each icon function wraps a
 * lambda in a CDrawnIconEngine, which runs it on a fresh transparent image whenever Qt asks for
 * the picture, passing the ink colour for the icon's mode. The lambdas work in design units; the
 * engine alone deals with scaling. Glyph outlines come from the chant font through one shared
 * realiser, while pausas, the spacer box and the mode button's arrow are drawn by hand.
 */
#include "PaletteIcons.h"

#include "ChantGlyphs.h"
#include "FontRealiser.h"
#include "NoteDef.h"
#include "RawFontSource.h"

#include <QApplication>
#include <QGlyphRun>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace {

// Draws a picture of a fixed logical size at whatever pixel size it is asked for, so that a
// screen of any scale gets its own rendering rather than a stretched bitmap.
class CDrawnIconEngine : public QIconEngine {
public:
    using Draw = std::function<void(QPainter&, const QColor& ink)>;
    CDrawnIconEngine(QSize design, Draw draw)
        : m_design(design), m_draw(std::move(draw)) {}

    // The draw functions capture their values by copy, so a clone shares no state with the engine
    // it came from.
    QIconEngine* clone() const override { return new CDrawnIconEngine(m_design, m_draw); }
    QString key() const override { return QStringLiteral("neumora-drawn"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return m_design.scaled(size, Qt::KeepAspectRatio);
    }

    // Fits the design into the requested size without distortion and centres what is left over. A
    // 16 by 15 design asked for at 32 by 32 gets scale 2, no horizontal offset and a vertical
    // offset of 1.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = std::min(double(size.width()) / m_design.width(),
                                      double(size.height()) / m_design.height());
        p.translate((size.width() - m_design.width() * scale) / 2, (size.height() - m_design.height() * scale) / 2);
        p.scale(scale, scale);
        // The colour is looked up at each drawing, so a picture drawn after a palette change uses
        // the new colours. Modes other than Disabled share the active button text colour.
        const QColor ink = mode == QIcon::Disabled ? QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)
                                                   : QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
        m_draw(p, ink);
        p.end();
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is made in device pixels and then marked with the same ratio, so it covers
        // rect without being stretched. At ratio 2 a 16 by 15 rect gets a 32 by 30 pixmap.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }

private:
    QSize m_design;
    Draw m_draw;
};

// The chant font sized so that a note box is `box` logical pixels: its characters are designed
// on a 10-unit box for a 39-unit font.
const CRealFont& ChantFontForBox(CFontRealiser& fonts, double box)
{
    // The last argument is a scale: a box of 9 gives 0.9, a box of 7 gives 0.7.
    return fonts.Realise(CDcFont{QStringLiteral("QX Chant"), 39, true}, box / 10.0);
}

// One realiser serves the glyph and modifier icons. It is built at first use, which is when such
// an icon is first drawn, not when it is created.
CFontRealiser& IconFonts()
{
    static CFontRealiser fonts;
    return fonts;
}

// An invalid font gives an empty path, which DrawCentred then skips. The cast keeps codes above
// 127 from turning negative where char is signed.
QPainterPath GlyphPath(const CRealFont& font, char code)
{
    if (!font.IsValid())
        return {};
    const CRealFont::Glyph& g = font.GlyphOf(static_cast<unsigned char>(code));
    return RawFontOf(font.FaceOf(g)).pathForGlyph(g.index);
}

// Centres the ink of the paths in the picture, shrunk where it would not fit inside a margin.
void DrawCentred(QPainter& p, QSize design, const QList<std::pair<QPainterPath, QColor>>& parts)
{
    QRectF ink;
    for (const auto& part : parts)
        ink = ink.united(part.first.boundingRect());
    // Nothing to draw; this also keeps the divisions below away from a zero width or height.
    if (ink.isEmpty())
        return;
    const QSizeF room(design.width() - 2, design.height() - 2);
    // The 1.0 only lets the ink shrink, never grow. A 16 by 15 design leaves 14 by 13 of room, so
    // ink 28 wide and 13 high is drawn at 0.5.
    const double fit = std::min({1.0, room.width() / ink.width(), room.height() / ink.height()});
    p.save();
    // These transforms act on the path in reverse order: the ink's centre moves to the origin, is
    // scaled there, then goes to the middle of the picture. All parts share them, so a mark keeps
    // its place relative to its note.
    p.translate(design.width() / 2.0, design.height() / 2.0);
    p.scale(fit, fit);
    p.translate(-ink.center());
    p.setPen(Qt::NoPen);
    for (const auto& [path, color] : parts) {
        p.setBrush(color);
        p.drawPath(path);
    }
    p.restore();
}

QColor Faint(const QColor& ink)
{
    QColor c = ink;
    c.setAlphaF(0.3f);
    return c;
}

// Pausas are strokes across the staff: a short staff frames each, as on the page.
void DrawPausa(QPainter& p, char glyph, const QColor& ink)
{
    // The staff lines fall at 1.5, 5.5, 9.5 and 13.5. The minima runs from 0 to 3.5 across the top
    // line, the minor from 3.5 to 11.5, and the other pausas the full height, the maxima as two
    // strokes 3 apart.
    const double top = 1.5, space = 4.0;
    p.setPen(QPen(Faint(ink), 1.0));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(2, top + i * space), QPointF(14, top + i * space));
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::FlatCap));
    const double x = 8.0, bottom = top + 3 * space;
    switch (glyph) {
    case GLYPH_PAUSA_MINIMA:
        p.drawLine(QPointF(x, top - 1.5), QPointF(x, top + 2));
        break;
    case GLYPH_PAUSA_MINOR:
        p.drawLine(QPointF(x, top + space / 2), QPointF(x, bottom - space / 2));
        break;
    case GLYPH_PAUSA_MAXIMA:
        p.drawLine(QPointF(x - 1.5, top), QPointF(x - 1.5, bottom));
        p.drawLine(QPointF(x + 1.5, top), QPointF(x + 1.5, bottom));
        break;
    default:
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
        break;
    }
}

} // namespace

namespace neumora {

QIcon GlyphIcon(char glyph)
{
    return QIcon(new CDrawnIconEngine(kGlyphIconSize, [glyph](QPainter& p, const QColor& ink) {
        if (neumora::IsCharacterOfKind(glyph, NC_PAUSA)) {
            DrawPausa(p, glyph, ink);
        } else if (neumora::IsCharacterOfKind(glyph, NC_SPACER)) {
            // The spacer prints nothing: its button is the box it takes, dotted.
            p.setPen(QPen(ink, 1.0, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(3.5, 3, 9, 9));
        } else {
            DrawCentred(p, kGlyphIconSize, {{GlyphPath(ChantFontForBox(IconFonts(), 9), glyph), ink}});
        }
    }));
}

QIcon ModifierIcon(uint32_t flag)
{
    // The flag is compared whole, not bit by bit, so NF_DOT, a combination of bits or an unknown
    // value all show the dot.
    char mark = CH_DOT;
    if (flag == NF_EPISEMA_UPPER)
        mark = CH_EPISEMA_UPPER;
    else if (flag == NF_EPISEMA_LOWER)
        mark = CH_EPISEMA_LOWER;
    else if (flag == NF_ICTUS)
        mark = CH_ICTUS;
    return QIcon(new CDrawnIconEngine(kGlyphIconSize, [mark](QPainter& p, const QColor& ink) {
        // A smaller box than the 9 of GlyphIcon leaves room for the mark around the punctum.
        const CRealFont& font = ChantFontForBox(IconFonts(), 7);
        DrawCentred(p, kGlyphIconSize, {{GlyphPath(font, GLYPH_PUNCTUM), Faint(ink)}, {GlyphPath(font, mark), ink}});
    }));
}

QIcon ModeIcon(int mode)
{
    static const char* const words[] = {"Notes", "Clefs", "Pausas", "Signs"};
    // The mode indexes the words directly, so their order must follow the mode numbers. Clamping
    // turns -1 into "Notes" and 7 into "Signs".
    const QString word = QString::fromLatin1(words[std::clamp(mode, 0, int(std::size(words)) - 1)]);
    return QIcon(new CDrawnIconEngine(kModeIconSize, [word](QPainter& p, const QColor& ink) {
        QFont font = QApplication::font();
        // A pixel size counts in design units and so scales with the painter, keeping the word
        // within its 45 units, left of the separator.
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(2, 0, 45, kModeIconSize.height()), Qt::AlignLeft | Qt::AlignVCenter, word);
        p.setPen(QPen(Faint(ink), 1.0));
        p.drawLine(QPointF(49.5, 2), QPointF(49.5, 13));
        QPainterPath arrow;
        arrow.moveTo(53, 6);
        arrow.lineTo(59, 6);
        arrow.lineTo(56, 9.5);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(arrow);
    }));
}

} // namespace neumora
