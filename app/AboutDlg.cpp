#include "AboutDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

namespace neumora {
namespace {

// The box is laid out in dialog units (a quarter of the average character width across, an
// eighth of the character height down), so it keeps its proportions with any font size.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics fm(font);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_x = (fm.horizontalAdvance(alphabet) / 26 + 1) / 2;
        m_y = fm.height();
    }
    QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y)); }
    int X(int dlu) const { return dlu * m_x / 4; }
    int Y(int dlu) const { return dlu * m_y / 8; }

private:
    int m_x = 6, m_y = 13;
};

QPixmap MonkPicture(const QSize& size, qreal dpr)
{
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/icons/monk.svg"));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the picture's proportions inside the control's box, centred.
    QSizeF drawn = svg.defaultSize().toSizeF().scaled(QSizeF(size), Qt::KeepAspectRatio);
    svg.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    return pixmap;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Neumora"));
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.X(247), du.Y(111));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setGeometry(du.Rect(0, 0, 90, 111));
    picture->setPixmap(MonkPicture(picture->size(), devicePixelRatioF()));

    auto* version = new QLabel(QStringLiteral("Neumora Version " NEUMORA_VERSION), this);
    version->setObjectName(QStringLiteral("version"));
    version->setTextFormat(Qt::PlainText);
    const QRect textBox = du.Rect(109, 29, 69, 8);
    // The text may be wider than its box in a larger font; let it grow to the right.
    version->setGeometry(textBox.adjusted(0, 0, std::max(0, version->sizeHint().width() - textBox.width()), 0));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(du.Rect(117, 64, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace neumora
