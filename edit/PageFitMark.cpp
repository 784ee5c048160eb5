/*
 * Works in two steps: PageFitMark measures the sign in device pixels from the right end of the
 * last staff line, and DrawPageFitMark paints from that result alone. An empty rectangle is the
 * signal for no sign, so a page that holds its chant, or has no lines, needs no other flag.
 */
#include "PageFitMark.h"

#include "ChantPage.h"
#include "DeviceContext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace {

const QColor kWarning(0xC8, 0x1E, 0x1E);

} // namespace

tagPageFitMark PageFitMark(const CChantPage& page, const CDeviceContext& dc)
{
    tagPageFitMark mark;
    const int notesBeyond = page.NotesBeyondPage();
    if (notesBeyond == 0 || page.m_nLines < 1)
        return mark;
    const tagRect& staff = page.m_lines[page.m_nLines - 1].rcStaff;
    // Layout units count upwards and window pixels downwards, so the band's height is taken as an
    // absolute value.
    const QPoint top = dc.LPtoDP(QPoint(staff.right, staff.top));
    const QPoint bottom = dc.LPtoDP(QPoint(staff.right, staff.bottom));
    // Small enough to stay inside the right margin, never too small to see when zoomed far out.
    const int band = std::abs(bottom.y() - top.y());
    // A band of 70 pixels gives an arrow of 14, a gap of 2 and a 10-pixel font; at 20 pixels the
    // lower limits hold: 10, 2 and 9.
    mark.arrow = std::max(band / 5, 10);
    mark.gap = std::max(mark.arrow / 5, 2);
    mark.font.setBold(true);
    mark.font.setPixelSize(std::max(band / 7, 9));
    mark.text = QStringLiteral("+%1").arg(notesBeyond);
    const QFontMetrics metrics(mark.font);
    const int height = std::max(mark.arrow, metrics.height());
    const int width = mark.arrow + mark.gap + metrics.horizontalAdvance(mark.text);
    // One gap parts the sign from the staff, a second, counted in the width, parts arrow and
    // number.
    mark.rect = QRect(top.x() + mark.gap, (top.y() + bottom.y() - height) / 2, width, height);
    return mark;
}

void DrawPageFitMark(QPainter& painter, const tagPageFitMark& mark)
{
    if (mark.rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int left = mark.rect.left(), y = mark.rect.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWarning);
    // An arrow pointing on, past the staff's end.
    painter.drawPolygon(QPolygon({QPoint(left, y - mark.arrow / 2), QPoint(left + mark.arrow, y),
                                  QPoint(left, y + mark.arrow / 2)}));
    painter.setPen(kWarning);
    painter.setFont(mark.font);
    painter.drawText(mark.rect.adjusted(mark.arrow + mark.gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, mark.text);
    painter.restore();
}
