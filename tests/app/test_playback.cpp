// Hearing the chant from the main window: the Play command, its key and its toolbar button, a
// machine without sound, and Export MIDI.
#include "AppTestSupport.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "NMADoc.h"
#include "PlaybackCommands.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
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

void AddNotes(CNMADoc* doc, int count)
{
    for (int i = 0; i < count; ++i)
        doc->m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 5);
}

} // namespace

TEST(Playback, PlayAndStopByCommandKeyAndButton)
{
    ClearSettings();
    SilentAudio audio;
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    AddNotes(doc, 40);
    CPlaybackCommands* playback = frame->Playback();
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
    EXPECT_TRUE(play->isChecked());
    play->trigger();
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_FALSE(play->isChecked());

    // Space in the view plays, Esc stops.
    QWidget* view = frame->ActiveChild()->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(playback->IsPlaying());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(playback->IsPlaying());

    // Closing the chant while it plays silences it.
    play->trigger();
    ASSERT_TRUE(playback->IsPlaying());
    doc->SetModifiedFlag(false);
    frame->Commands().Action(ID_FILE_CLOSE)->trigger();
    Settle();
    EXPECT_FALSE(playback->IsPlaying());
}

TEST(Playback, AChantPlaysToItsEnd)
{
    ClearSettings();
    SilentAudio audio;
    auto app = StartApp();
    ASSERT_TRUE(app);
    CNMADoc* doc = ActiveDoc(*app);
    AddNotes(doc, 3);
    CPlaybackCommands* playback = app->MainFrame()->Playback();
    QSignalSpy started(&playback->Player(), &CChantPlayer::noteStarted);
    QSignalSpy finished(&playback->Player(), &CChantPlayer::finished);
    app->MainFrame()->Commands().Action(ID_VIEW_PLAY)->trigger();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(started.size(), 3);
    EXPECT_FALSE(app->MainFrame()->Commands().Action(ID_VIEW_PLAY)->isChecked());
}

TEST(Playback, NoAudioDeviceIsSaidInTheStatusBar)
{
    ClearSettings();
    SilentAudio audio("no-such-driver");
    auto app = StartApp();
    ASSERT_TRUE(app);
    AddNotes(ActiveDoc(*app), 2);
    CMainFrame* frame = app->MainFrame();
    frame->Commands().Action(ID_VIEW_PLAY)->trigger();
    EXPECT_FALSE(frame->Playback()->IsPlaying());
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith("No audio device"))
        << frame->statusBar()->currentMessage().toStdString();
}

TEST(Playback, ExportMidiWritesTheMelody)
{
    ClearSettings();
    TempFiles files;
    auto app = StartApp();
    ASSERT_TRUE(app);
    CNMADoc* doc = ActiveDoc(*app);
    AddNotes(doc, 4);
    const QString path = files.Path("melody.mid");
    {
        ModalScript script({ChooseFile(files.Path("melody"))});
        app->MainFrame()->Commands().Action(ID_FILE_EXPORT_MIDI)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("MThd"));
}
