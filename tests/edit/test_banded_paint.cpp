// Widgets painted a band at a time (BandedPaint.h) draw, in the window, the pixels of Qt's one
// paint: the whole widget or a part of it, along either direction.
#include "BandedPaint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Long lines along a thin widget and a gradient across it, as a scroll bar's are, and a count of
// the passes that drew them. (A gradient along the widget may round a level differently where a
// band starts.)
class CLongLines : public QWidget
{
public:
    CLongLines(Qt::Orientation along, bool inBands)
        : m_along(along), m_bInBands(inBands)
    {
        setFixedSize(along == Qt::Vertical ? QSize(17, 301) : QSize(301, 17));
    }

    int passes = 0;
    QColor ink = Qt::darkGray;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const auto draw = [this] {
            ++passes;
            QPainter painter(this);
            const bool vertical = m_along == Qt::Vertical;
            QLinearGradient shade(0, 0, vertical ? width() : 0, vertical ? 0 : height());
            shade.setColorAt(0, QColor(250, 250, 240));
            shade.setColorAt(1, QColor(120, 130, 160));
            painter.fillRect(rect(), shade);
            painter.setPen(ink);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            painter.drawLine(2, 3, width() - 3, height() - 4);
        };
        if (m_bInBands)
            neumora::PaintInBands(*this, *event, m_along, draw);
        else
            draw();
    }

private:
    Qt::Orientation m_along;
    bool m_bInBands;
};

// The plain and the banded widget side by side in a window of their own, as the screen shows them.
struct SideBySide {
    QWidget window;
    QWidget* plain;
    QWidget* banded;

    SideBySide(QWidget* p, QWidget* b)
        : plain(p), banded(b)
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(plain);
        layout->addWidget(banded);
        window.show();
    }

    QImage Shown(QWidget* w) const
    {
        const QRect at(w->mapTo(&window, QPoint()), w->size());
        return window.screen()->grabWindow(window.winId(), at.x(), at.y(), at.width(), at.height()).toImage();
    }
};

} // namespace

TEST(BandedPaint, DrawsThePixelsOfOnePaint)
{
    for (const Qt::Orientation along : {Qt::Vertical, Qt::Horizontal}) {
        auto* plain = new CLongLines(along, false);
        auto* banded = new CLongLines(along, true);
        SideBySide shown(plain, banded);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return banded->passes > 0; }));
        EXPECT_GT(banded->passes, 1) << along;
        EXPECT_EQ(shown.Shown(banded), shown.Shown(plain)) << along;

        // A part far along, and one at the start, painted again in another ink: only there.
        const QRegion part = along == Qt::Vertical ? QRegion(2, 3, 9, 40) + QRegion(0, 200, 17, 90)
                                                   : QRegion(3, 2, 40, 9) + QRegion(200, 0, 90, 17);
        banded->passes = 0;
        plain->ink = banded->ink = Qt::red;
        plain->repaint(part);
        banded->repaint(part);
        EXPECT_GT(banded->passes, 1) << along;
        EXPECT_EQ(shown.Shown(banded), shown.Shown(plain)) << along;
    }
}

TEST(BandedPaint, ScrollBarAndToolBarLookAsQtsOwn)
{
    auto* plain = new QScrollBar(Qt::Vertical);
    auto* banded = new CBandedScrollBar(Qt::Vertical);
    for (QScrollBar* bar : {plain, static_cast<QScrollBar*>(banded)}) {
        bar->setRange(0, 900);
        bar->setPageStep(300);
        bar->setValue(420);
        bar->setFixedSize(16, 400);
    }
    SideBySide bars(plain, banded);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bars.window));
    EXPECT_EQ(bars.Shown(banded), bars.Shown(plain));

    auto* plainTools = new QToolBar;
    auto* bandedTools = new CBandedToolBar;
    for (QToolBar* tools : {plainTools, static_cast<QToolBar*>(bandedTools)}) {
        tools->addAction(QStringLiteral("Command"));
        tools->setFixedWidth(600);
    }
    SideBySide toolBars(plainTools, bandedTools);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolBars.window));
    EXPECT_EQ(toolBars.Shown(bandedTools), toolBars.Shown(plainTools));
}
