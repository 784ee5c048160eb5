#include "SvgIcon.h"

#include "IconPixels.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace neumora {
namespace {

class CSvgIconEngine : public QIconEngine {
public:
    explicit CSvgIconEngine(QString name)
        : m_name(std::move(name)) {}

    QIconEngine* clone() const override { return new CSvgIconEngine(m_name); }
    QString key() const override { return QStringLiteral("neumora-svg"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const quint64 key = quint64(size.width()) << 40 | quint64(size.height()) << 8 | quint64(mode);
        if (const auto cached = m_pixmaps.constFind(key); cached != m_pixmaps.constEnd())
            return *cached;
        QPixmap pm = Render(size);
        if (mode != QIcon::Normal && !pm.isNull()) {
            // Disabled and selected icons look as the style makes them from the normal picture.
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        m_pixmaps.insert(key, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }

    // The sizes a window icon is made in (the window system asks for them), none of them large.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }

private:
    QPixmap Render(const QSize& size) const
    {
        // The sizes a start shows were drawn when the program was built; others, as at a
        // fractional pixel ratio, are drawn now.
        QImage image = BuiltIcon(m_name, size);
        if (image.isNull())
            image = RenderSvgIcon(QStringLiteral(":/icons/%1.svg").arg(m_name), size);
        return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
    }

    QString m_name;
    QHash<quint64, QPixmap> m_pixmaps;
};

} // namespace

QIcon SvgIcon(const QString& name)
{
    return QIcon(new CSvgIconEngine(name));
}

} // namespace neumora
