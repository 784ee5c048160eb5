// The mouse in the real view under the offscreen platform: clicks set the insertion point, drags
// select with the rubber band, the right button opens the context menus, the pointer sets the cursor
// and the coordinates text.
#include "CommandIds.h"
#include "DeviceContext.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "TestViewHost.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using neumora::test::CTestViewHost;

namespace {

class ViewMouseTest : public ::testing::Test {
protected:
    // Six punctums at strip x 0, 20, 40 ... (spacing 10), shown in a main window.
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i)
            doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 3);
        view = new CNMAView(&doc, nullptr, &frame);
        frame.setCentralWidget(view);
        frame.statusBar();
        frame.resize(700, 500);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // The window point of strip x at dy below the top of the first line's band.
    QPoint At(int x, int dy = -60) const
    {
        const tagLineDef& l = view->Page().m_lines[0];
        return view->GetPreparedDC()->LPtoDP(QPoint(l.rcNotes.left + x - l.nStripStart, l.rcNotes.top + dy));
    }
    QWidget* Port() const { return view->viewport(); }
    // A press at from, moves to each point, and the release (or during() and Esc).
    void Drag(QPoint from, QList<QPoint> to, std::function<void()> during = {})
    {
        QTest::mousePress(Port(), Qt::LeftButton, {}, from);
        for (const QPoint& p : to)
            QTest::mouseMove(Port(), p);
        if (during) {
            during();
            QTest::keyClick(view, Qt::Key_Escape);
        } else {
            QTest::mouseRelease(Port(), Qt::LeftButton, {}, to.isEmpty() ? from : to.last());
        }
    }
    int Selected() const { return int(view->Editor().m_lstSelection.size()); }

    CNMADoc doc;
    CTestViewHost frame;
    CNMAView* view = nullptr;
};

} // namespace

TEST_F(ViewMouseTest, AClickPlacesTheInsertionPointAndSelectsNothing)
{
    const struct {
        int x;
        int pos;
    } cases[] = {{25, 20}, {35, 20}, {5, 0}, {105, 100}, {115, 110}, {300, 110}};
    for (const auto& c : cases) {
        QTest::mouseClick(Port(), Qt::LeftButton, {}, At(c.x));
        EXPECT_EQ(view->Editor().m_nInsertPos, c.pos) << c.x;
        EXPECT_FALSE(view->Editor().m_bSelection) << c.x;
    }
    EXPECT_TRUE(view->hasFocus());
    EXPECT_TRUE(view->IsCaretShown());

    // Left of the first note, between it and the clef or on the clef: the line's start.
    const tagLineDef& l = view->Page().m_lines[0];
    for (const int x : {-2, l.rcClef.Normalized().left - l.rcNotes.left + 2}) {
        view->MoveInsertionPoint(110);
        QTest::mouseClick(Port(), Qt::LeftButton, {}, At(x));
        EXPECT_EQ(view->Editor().m_nInsertPos, 0) << x;
    }
    // A drag from there selects from the first note on.
    Drag(At(-2), {At(45)});
    EXPECT_EQ(Selected(), 3);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, At(115));
    ASSERT_EQ(Selected(), 0);

    // Off every staff line: nothing moves.
    QTest::mouseClick(Port(), Qt::LeftButton, {}, At(40, 100));
    EXPECT_EQ(view->Editor().m_nInsertPos, 110);
    // The second press of a double-click is no press.
    QTest::mouseClick(Port(), Qt::LeftButton, {}, At(45));
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, At(85));
    EXPECT_EQ(view->Editor().m_nInsertPos, 40);
    EXPECT_FALSE(view->Editor().m_bSelection);
}

TEST_F(ViewMouseTest, ADragSelectsEveryNoteItTouchesEitherWay)
{
    for (const bool leftToRight : {true, false}) {
        SCOPED_TRACE(leftToRight);
        const QPoint from = At(leftToRight ? 25 : 65), to = At(leftToRight ? 65 : 25);
        Drag(from, {At(45), to});
        ASSERT_EQ(Selected(), 3);
        EXPECT_EQ(view->Editor().m_lstSelection[0].rect.left, 20);
        EXPECT_EQ(view->Editor().m_lstSelection[2].rect.left, 60);
        // The highlight runs from one unit inside the first note to the right edge of the last.
        const tagLineDef& l = view->Page().m_lines[0];
        EXPECT_EQ(view->Editor().m_rcSelection.left, l.rcNotes.left + 21);
        EXPECT_EQ(view->Editor().m_rcSelection.right, l.rcNotes.left + 70);
        EXPECT_EQ(view->Editor().m_rcSelection.top, l.rcStaff.top);
        EXPECT_EQ(view->Editor().m_nInsertPos, leftToRight ? 20 : 60) << "where the press was";
        EXPECT_FALSE(view->IsCaretShown());
        EXPECT_TRUE(view->Controller().Tracker().Inverted().isEmpty()) << "the band itself is gone";
    }

    // A vertical drag makes a band of no width: no selection, the caret back.
    Drag(At(25, -20), {At(25, -100)});
    EXPECT_FALSE(view->Editor().m_bSelection);
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(view->IsCaretShown());
}

TEST_F(ViewMouseTest, TheBandIsHeldToTheDragsLineAndEscCancels)
{
    QRegion during;
    Drag(At(25), {At(45), At(45, 300), At(85, 300)}, [&] { during = view->Controller().Tracker().Inverted(); });
    // Off the line the band stayed where the pointer left it: press to 45, the whole band's height.
    const QPoint top = view->GetPreparedDC()->LPtoDP(QPoint(0, view->Page().m_lines[0].rcStaff.top));
    const QPoint bottom = view->GetPreparedDC()->LPtoDP(QPoint(0, view->Page().m_lines[0].rcStaff.bottom));
    EXPECT_EQ(during, QRegion(QRect(QPoint(At(25).x(), top.y()), QPoint(At(45).x() - 1, bottom.y() - 1))));
    EXPECT_FALSE(view->Editor().m_bSelection) << "Esc cancelled the drag";
    EXPECT_TRUE(view->Controller().Tracker().Inverted().isEmpty());
    EXPECT_EQ(view->Editor().m_nInsertPos, 20);
}

TEST_F(ViewMouseTest, TheRightButtonKeepsOrClearsTheSelectionAndShowsItsMenu)
{
    QAction options(QStringLiteral("Options"), &frame);
    frame.commands[ID_VIEW_OPTIONS] = &options;
    QStringList shown;
    const auto rightClickAt = [&](QPoint p) {
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown.clear();
                for (QAction* a : menu->actions())
                    shown << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
                menu->close();
            }
        });
        QTest::mouseClick(Port(), Qt::RightButton, {}, p);
    };

    Drag(At(25), {At(65)});
    ASSERT_EQ(Selected(), 3);
    rightClickAt(At(45));
    EXPECT_EQ(Selected(), 3) << "inside the selection";
    EXPECT_EQ(view->Controller().ContextMenuId(), 160);
    EXPECT_EQ(shown, QStringList({"Cut (off)", "Copy (off)", "Paste (off)", "-", "Make Complex (off)", "Enter Lyrics (off)"}));

    rightClickAt(At(105));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(view->Editor().m_nInsertPos, 100);
    EXPECT_EQ(shown, QStringList({"Paste (off)", "Enter Lyrics (off)", "-", "Options"}));

    frame.inPlace = true;
    EXPECT_EQ(view->Controller().ContextMenuId(), 158);
}

TEST_F(ViewMouseTest, ThePointerSetsTheCursorAndTheCoordinatesText)
{
    QTest::mouseMove(Port(), At(45));
    EXPECT_EQ(Port()->cursor().shape(), Qt::IBeamCursor);
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty()) << "the switch is off";
    QTest::mouseMove(Port(), At(45, 100));
    EXPECT_EQ(Port()->cursor().shape(), Qt::ArrowCursor);

    view->m_bShowMouseCoords = 1;
    const QPoint p = At(45, -60);
    QTest::mouseMove(Port(), p);
    const QString text = frame.statusBar()->currentMessage();
    const QPoint note = view->GetPreparedDC()->DPtoLP(p);
    const tagLineDef& l = view->Page().m_lines[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("Mouse X,Y:   Client %1,%2    Scroll ").arg(p.x()).arg(p.y()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("    Note %1,%2    Staff %3,%4    Win. %1,%2")
                                  .arg(note.x()).arg(note.y()).arg(note.x() - l.rcNotes.left).arg(note.y() - l.rcNotes.top)))
        << text.toStdString();
}
