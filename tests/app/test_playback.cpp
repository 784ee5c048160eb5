// Hearing the chant from the main window: the Play command, its key and its toolbar button, a
// machine without sound, and Export MIDI.
#include "AppTestSupport.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "Performance.h"
#include "PlaybackCommands.h"
#include "PlaybackSettings.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// FluidSynth's real-time file driver plays where the machine has no sound card.
struct SilentAudio {
    explicit SilentAudio(const char* driver = "file") { qputenv("NEUMORA_AUDIO_DRIVER", driver); }
    ~SilentAudio() { qunsetenv("NEUMORA_AUDIO_DRIVER"); }
};

void AddNotes(CNMADoc* doc, int count, char glyph = GLYPH_PUNCTUM)
{
    for (int i = 0; i < count; ++i)
        doc->m_notation.AddNote(i, glyph, 0, i % 5);
}

struct PlayingChant {
    std::unique_ptr<CNMAApp> app;
    CNMADoc* doc = nullptr;
    CNMAView* view = nullptr;
    CPlaybackCommands* playback = nullptr;

    explicit PlayingChant(int notes, char glyph = GLYPH_PUNCTUM)
    {
        app = StartApp();
        doc = ActiveDoc(*app);
        AddNotes(doc, notes, glyph);
        view = app->MainFrame()->ActiveChild()->View();
        if (view)
            view->UpdateLineCount();
        playback = app->MainFrame()->Playback();
    }
};

// The records whose notes the player started, until it finished.
QList<int> PlayToTheEnd(PlayingChant& c, QList<bool>* marked = nullptr)
{
    QList<int> records;
    QObject::connect(&c.playback->Player(), &CChantPlayer::noteStarted, c.view, [&, v = c.view](int r) {
        records << r;
        if (marked)
            *marked << (v->PlayingNote() == r);
    });
    QSignalSpy finished(&c.playback->Player(), &CChantPlayer::finished);
    QTest::keyClick(c.view, Qt::Key_Space);
    EXPECT_TRUE(finished.wait(20000));
    c.playback->Player().disconnect(c.view);
    return records;
}

} // namespace

TEST(Playback, PlayAndStopByCommandKeyAndButton)
{
    SilentAudio audio;
    PlayingChant c(40);
    ASSERT_TRUE(c.view);
    CMainFrame* frame = c.app->MainFrame();
    CPlaybackCommands* playback = c.playback;
    QAction* play = frame->Commands().Action(ID_VIEW_PLAY);
    ASSERT_TRUE(play->isEnabled());

    // The toolbar button and the View menu carry the command.
    EXPECT_TRUE(frame->ToolBar()->actions().contains(play));
    bool inViewMenu = false;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->menu() && menu->text() == "&View")
            inViewMenu = menu->menu()->actions().contains(play);
    EXPECT_TRUE(inViewMenu);

    play->trigger();
    EXPECT_TRUE(playback->IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->isChecked(); }));
    play->trigger();
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !play->isChecked(); }));

    // Space in the view plays, Esc stops.
    c.view->setFocus();
    QTest::keyClick(c.view, Qt::Key_Space);
    EXPECT_TRUE(playback->IsPlaying());
    QTest::keyClick(c.view, Qt::Key_Escape);
    EXPECT_FALSE(playback->IsPlaying());

    // Closing the chant while it plays silences it.
    play->trigger();
    ASSERT_TRUE(playback->IsPlaying());
    c.doc->SetModifiedFlag(false);
    frame->Commands().Action(ID_FILE_CLOSE)->trigger();
    Settle();
    EXPECT_FALSE(playback->IsPlaying());
}

TEST(Playback, TheSynthesizerIsLoadedAtTheFirstPlay)
{
    ClearSettings();
    SilentAudio audio;
    PlayingChant c(3);
    ASSERT_TRUE(c.view);
    EXPECT_FALSE(LibraryLoaded(QStringLiteral("libfluidsynth")));
    EXPECT_EQ(PlayToTheEnd(c), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(LibraryLoaded(QStringLiteral("libfluidsynth")));
}

TEST(Playback, NoAudioDeviceIsSaidInTheStatusBar)
{
    SilentAudio audio("no-such-driver");
    PlayingChant c(2);
    CMainFrame* frame = c.app->MainFrame();
    frame->Commands().Action(ID_VIEW_PLAY)->trigger();
    EXPECT_FALSE(frame->Playback()->IsPlaying());
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith("No audio device"))
        << frame->statusBar()->currentMessage().toStdString();
}

TEST(Playback, ExportMidiWritesTheMelody)
{
    TempFiles files;
    PlayingChant c(4);
    const QString path = files.Path("melody.mid");
    {
        ModalScript script({ChooseFile(files.Path("melody"))});
        c.app->MainFrame()->Commands().Action(ID_FILE_EXPORT_MIDI)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("MThd"));
}


TEST(Playback, FromTheInsertionPointOrTheSelection)
{
    SilentAudio audio;
    tagPlaybackSettings fast;
    fast.tempo = CPerformance::MAX_TEMPO;
    fast.Save();
    PlayingChant c(5);
    ASSERT_TRUE(c.view);
    CChantEditor& editor = c.view->Editor();
    const CNotation& n = c.doc->m_notation;

    editor.MoveInsertionPoint(n.m_notes[2].rect.left);
    EXPECT_EQ(PlayToTheEnd(c), (QList<int>{2, 3, 4}));
    QAction* play = c.app->MainFrame()->Commands().Action(ID_VIEW_PLAY);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !play->isChecked(); }));

    // At the end of the chant, Play starts from its beginning.
    editor.MoveInsertionPoint(n.GetEndX());
    EXPECT_EQ(PlayToTheEnd(c), (QList<int>{0, 1, 2, 3, 4}));

    // A band over the second and third notes plays just those.
    const tagRect& a = n.m_notes[1].rect;
    const tagRect& b = n.m_notes[3].rect;
    tagRect band{a.left + 2, a.top, b.left - 2, a.bottom};
    QPoint start, end;
    ASSERT_TRUE(editor.StripToPoint(band.left, -60, start) && editor.StripToPoint(band.right, -60, end));
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{start.x(), start.y() + 50, end.x(), start.y() - 50}));
    ASSERT_EQ(editor.m_lstSelection.size(), 2);
    EXPECT_EQ(PlayToTheEnd(c), (QList<int>{1, 2}));
    EXPECT_TRUE(editor.m_bSelection);   // playing leaves the selection as it was
}

TEST(Playback, TheSoundingNoteIsMarkedAndKeptInSight)
{
    SilentAudio audio;
    tagPlaybackSettings fast;
    fast.tempo = CPerformance::MAX_TEMPO;
    fast.Save();
    PlayingChant c(120, GLYPH_LIQUESCENT);   // several staff lines of short notes
    ASSERT_TRUE(c.view);
    ASSERT_GT(c.view->Page().m_nLines, 3);
    c.app->MainFrame()->ActiveChild()->resize(400, 250);
    Settle();
    ASSERT_GT(c.view->verticalScrollBar()->maximum(), 0);
    c.view->verticalScrollBar()->setValue(0);

    QList<bool> marked;
    const QList<int> records = PlayToTheEnd(c, &marked);
    EXPECT_EQ(records.size(), 120);
    EXPECT_FALSE(marked.contains(false));
    // The last note's line is in sight, and the mark is gone once the chant has ended.
    EXPECT_GT(c.view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(c.view->PlayingNote(), -1);
}

TEST(Playback, EditingStopsPlaybackAndKeepsTheEdit)
{
    SilentAudio audio;
    PlayingChant c(40);
    ASSERT_TRUE(c.view);
    QSignalSpy started(&c.playback->Player(), &CChantPlayer::noteStarted);
    QTest::keyClick(c.view, Qt::Key_Space);
    ASSERT_TRUE(started.wait(5000));
    ASSERT_TRUE(c.playback->IsPlaying());

    // An edit commits through the document, as every edit does.
    c.doc->m_notation.AddNote(0, GLYPH_PUNCTUM, NF_DOT, 3);
    c.doc->NotationChanged();
    EXPECT_FALSE(c.playback->IsPlaying());
    EXPECT_EQ(c.view->PlayingNote(), -1);
    EXPECT_EQ(c.doc->m_notation.m_nCount, 41);
    EXPECT_EQ(c.doc->m_notation.m_notes[0].flags & NF_DOT, NF_DOT);

    // A key that edits, in the view that plays.
    QTest::keyClick(c.view, Qt::Key_Space);
    ASSERT_TRUE(c.playback->IsPlaying());
    c.view->MoveInsertionPoint(0);
    QTest::keyClick(c.view, Qt::Key_Delete);
    EXPECT_FALSE(c.playback->IsPlaying());
    EXPECT_EQ(c.doc->m_notation.m_nCount, 40);
    EXPECT_EQ(c.doc->m_notation.m_notes[0].flags & NF_DOT, 0);

    // Playing stopped the chant in nothing else: it plays again at once, and stops by Esc.
    QTest::keyClick(c.view, Qt::Key_Space);
    EXPECT_TRUE(c.playback->IsPlaying());
    QTest::keyClick(c.view, Qt::Key_Escape);
    EXPECT_FALSE(c.playback->IsPlaying());
    EXPECT_EQ(c.doc->m_notation.m_nCount, 40);

    // Leaving the program while a chant plays ends it cleanly.
    QTest::keyClick(c.view, Qt::Key_Space);
    ASSERT_TRUE(c.playback->IsPlaying());
    c.doc->SetModifiedFlag(false);
    c.app.reset();
}
