// Notes copied in one running copy of the program are pasted in another, through a real X server's
// clipboard (the offscreen platform's clipboard lives inside one process).
#include "AppTestSupport.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "MainFrame.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "NoteClipboard.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

// Builds four notes that differ in glyph, flags, step and complex part, selects them by a
// rectangle and copies them with Ctrl+C. A second process then prints the notes it pasted. Both
// sides describe a note as one line of four numbers, so the final comparison also covers count and
// order.
TEST(NotesX11, NotesCopiedInOneRunningCopyArePastedInAnother)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    auto app = StartApp();
    ASSERT_TRUE(app);
    CNMAView* view = app->MainFrame()->findChildren<CNMAView*>().value(0);
    ASSERT_NE(view, nullptr);
    CNotation& n = view->GetDocument()->m_notation;
    n.AddNote(0, GLYPH_PUNCTUM, NF_DOT | NF_ICTUS, -2);
    n.AddNote(1, GLYPH_QUILISMA, NF_EPISEMA_UPPER, 1);
    n.AddNote(2, GLYPH_PUNCTUM, 0, 3);
    n.AddNote(3, GLYPH_PAUSA_MINOR, 0, 0);
    n.m_notes[1].complexPart = CP_FIRST;
    n.m_notes[2].complexPart = CP_LAST;
    // The selection below reads its rectangle from the line's layout, so the added notes must be
    // laid out first.
    n.Layout();
    view->UpdateLineCount();
    QStringList expected;
    // The cast to unsigned char keeps glyph codes of 128 and above positive, whether or not plain
    // char is signed.
    for (int i = 0; i < n.m_nCount; ++i)
        expected << QStringLiteral("%1 %2 %3 %4")
                        .arg(int(static_cast<unsigned char>(n.m_notes[i].glyph)))
                        .arg(n.m_notes[i].flags)
                        .arg(n.m_notes[i].complexPart)
                        .arg(n.m_notes[i].step);

    const tagLineDef& line = view->Page().m_lines[0];
    ASSERT_TRUE(view->Editor().SelectTrackedRect(
        tagRect{line.rcNotes.left, line.rcStaff.top, line.rcNotes.right, line.rcStaff.bottom}));
    app->MainFrame()->Router().UpdateCommands();
    view->setFocus();
    QTest::keySequence(view, QKeySequence(QStringLiteral("Ctrl+C")));
    Settle();
    ASSERT_TRUE(SystemNoteClipboard().HasRecords());

    // The clipboard's owner answers the other copy's requests from its event loop.
    QProcess peer;
    peer.start(QStringLiteral(NOTES_PEER_EXECUTABLE), {});
    ASSERT_TRUE(peer.waitForStarted());
    // QProcess::waitForFinished would block without running this process's event loop, and the
    // peer's paste would go unanswered; qWait keeps events flowing.
    while (peer.state() != QProcess::NotRunning)
        QTest::qWait(20);
    ASSERT_EQ(peer.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    const QStringList pasted = QString::fromLocal8Bit(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(pasted, expected);
}
