// Lyrics that stay under their notes in the program: the switch on Options > Text, on for new and
// imported chants and off for an older file; Page Setup to landscape and back; an older file edited and
// saved with the switch off keeps its lyric lines byte for byte.
#include "AppTestSupport.h"
#include "GabcFixture.h"

#include "ChantFile.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "CommandIds.h"
#include "CompoundFile.h"
#include "HeadlessCommands.h"
#include "LyricAnchoring.h"
#include "MainFrame.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "OptionsSheet.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

CNMAView* ActiveView(CMainFrame& frame)
{
    return frame.ActiveChild() ? frame.ActiveChild()->View() : nullptr;
}

// The program started on files, with its active chant window.
struct Started {
    // A constructor cannot use the ASSERT macros, so a failed start just leaves the pointers null
    // and the test asks Ok() instead.
    explicit Started(const QStringList& files = {}) : app(StartApp(files))
    {
        if (!app)
            return;
        frame = app->MainFrame();
        doc = ActiveDoc(*app);
        view = ActiveView(*frame);
    }
    // Covers a failed start too, since doc and view then keep their null initialisers. Tests
    // assert it before touching frame, doc or view.
    bool Ok() const { return doc && view; }

    // Owns the running program. The three raw pointers below are borrowed from it and die with it,
    // which is why tests that read the saved file afterwards keep Started in an inner block.
    std::unique_ptr<CNMAApp> app;
    CMainFrame* frame = nullptr;
    CNMADoc* doc = nullptr;
    CNMAView* view = nullptr;
};

// A chant as an older version of the program (or another program) wrote it: "Contents" alone, its
// lyric lines aligned by hand with runs of spaces.
QByteArray OlderChantFile(QString* lyrics)
{
    CNMADoc doc;
    // 24 notes on the repeating steps 0 to 4. The count matters: a later test deletes one and
    // expects 23.
    for (int i = 0; i < 24; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 5);
    doc.m_notation.m_strTitle = QStringLiteral("Kyrie");
    *lyrics = QStringLiteral("Ky   ri-    e     e-   lei  son\n");
    // Six syllables: Ky, ri-, e, e-, lei and son. The text also goes back through the out
    // parameter, so that tests compare against exactly what was typed, runs of spaces and final
    // newline included.
    doc.m_notation.m_strLyrics = *lyrics;
    return WriteCompoundFile(ChantClassId(), "Contents", WriteChantStream(doc), nullptr).value_or(QByteArray());
}

// Works the Options sheet: ticks or clears the switch, optionally types a spacing, presses OK.
ModalScript::Answer SetKeepUnderNotes(bool keep, bool* shown, const QString& spacing = {})
{
    // The answer runs later, when the dialog is up, so keep and spacing are captured by value. The
    // pointer shown is copied as a pointer, and its bool must outlive the dialog.
    return [=](QWidget* modal) {
        auto* sheet = dynamic_cast<COptionsSheet*>(modal);
        // A failing ASSERT in here leaves this lambda alone, not the test that supplied it.
        ASSERT_TRUE(sheet);
        auto* check = sheet->Text().findChild<QCheckBox*>("keepUnderNotes");
        ASSERT_TRUE(check);
        EXPECT_EQ(check->text(), "Keep lyrics under their notes");
        *shown = check->isChecked();
        // A click toggles, so it is made only when the box differs from what is wanted; clicking a
        // box that is already ticked would clear it.
        if (check->isChecked() != keep)
            check->click();
        // An empty spacing leaves the edit as the sheet filled it.
        if (!spacing.isEmpty()) {
            CSpacingSpin* spin = sheet->Layout().SpacingEdit();
            spin->setFocus();
            spin->selectAll();
            // The old text is selected and deleted first, so "2.0" replaces it and is not joined
            // to it.
            QTest::keyClick(spin, Qt::Key_Delete);
            QTest::keyClicks(spin, spacing);
        }
        QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

// Works Page Setup: the orientation by its radio button, then OK.
ModalScript::Answer Orientation(const char* which)
{
    // Captures the bare pointer, so the name has to outlive the lambda; the callers pass string
    // literals.
    return [which](QWidget* modal) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(modal);
        ASSERT_TRUE(dialog);
        // The names are those Qt gives the buttons inside its own dialog. If a Qt release renamed
        // them, the assertion below would fail first.
        auto* radio = dialog->findChild<QRadioButton*>(QLatin1String(which));
        ASSERT_TRUE(radio);
        radio->click();
        dialog->accept();
    };
}

// Meant for a chant that already has a path: no script stands ready here to answer a file dialog.
void Save(CMainFrame& frame)
{
    frame.Commands().Action(ID_FILE_SAVE)->trigger();
    Settle();
}

void RunCommand(CMainFrame& frame, int command, ModalScript::Answer answer)
{
    // Has to exist before the trigger, which does not return until the modal dialog it opens has
    // been closed.
    ModalScript script({std::move(answer)});
    frame.Commands().Action(command)->trigger();
    // Exactly one dialog: a command that opened none would otherwise pass unnoticed.
    EXPECT_EQ(script.Answered(), 1);
    Settle();
}

} // namespace

TEST(LyricsInApp, TheSwitchIsOnForNewAndImportedChantsAndOffForAnOlderFile)
{
    TempFiles files;
    QString lyrics;
    const QString older = files.Write("older.nma", OlderChantFile(&lyrics));
    const QString gabc = files.Write("populus-sion.gabc", GabcFixture("populus-sion.gabc"));
    const QString made = files.Path("made.nma");
    ASSERT_EQ(RunNew(made), 0);

    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    struct Case {
        const char* origin;
        QString path; // none: the chant the program starts with
        bool on;
        bool syllables;
    };
    for (const Case& c : {Case{"new", {}, true, false}, Case{"--new", made, true, false},
             Case{"GABC", gabc, true, true}, Case{"older file", older, false, true}}) {
        SCOPED_TRACE(c.origin);
        if (!c.path.isEmpty()) {
            ASSERT_TRUE(frame->OpenFile(c.path));
        }
        CNMADoc* doc = ActiveDoc(*app);
        CNMAView* view = ActiveView(*frame);
        ASSERT_TRUE(doc && view);
        EXPECT_EQ(doc->m_lyricAnchors.m_bKeepUnderNotes, c.on);
        // Imported syllables are anchored, and their lines are already as a new layout writes them;
        // an older file's lines wait for the switch.
        EXPECT_EQ(!doc->m_lyricAnchors.m_anchors.empty(), c.on && c.syllables);
        if (c.on && c.syllables) {
            EXPECT_EQ(DeriveLyricAnchors(view->Page()), doc->m_lyricAnchors);
            EXPECT_EQ(RebuildLyricLines(view->Page(), doc->m_lyricAnchors), doc->m_notation.m_strLyrics);
        }
        bool shown = !c.on;
        RunCommand(*frame, ID_VIEW_OPTIONS, SetKeepUnderNotes(c.on, &shown));
        EXPECT_EQ(shown, c.on) << "the sheet shows the switch";
        EXPECT_EQ(doc->m_lyricAnchors.m_bKeepUnderNotes, c.on);
    }
    EXPECT_EQ(ActiveDoc(*app)->m_notation.m_strLyrics, lyrics) << "the older file's lines stand as typed";
}

TEST(LyricsInApp, TurningTheSwitchOnReadsTheLinesAsTypedAndIsOneUndoStepKeptInTheFile)
{
    TempFiles files;
    QString lyrics;
    const QString path = files.Write("older.nma", OlderChantFile(&lyrics));
    {
        Started started({path});
        ASSERT_TRUE(started.Ok());
        CMainFrame* frame = started.frame;
        CNMADoc* doc = started.doc;
        CNMAView* view = started.view;
        // The syllables as the lines stand against the spacing they were typed for.
        doc->m_lyricAnchors.m_bKeepUnderNotes = true;
        const CLyricAnchors typed = DeriveLyricAnchors(view->Page());
        doc->m_lyricAnchors.m_bKeepUnderNotes = false;
        ASSERT_EQ(typed.m_anchors.size(), 6u);

        // On, with a wider spacing in the same sheet: the lines follow the notes apart.
        bool shown = true;
        RunCommand(*frame, ID_VIEW_OPTIONS, SetKeepUnderNotes(true, &shown, "2.0"));
        EXPECT_FALSE(shown);
        EXPECT_EQ(doc->m_notation.m_nSpacing, 20);
        EXPECT_TRUE(doc->m_lyricAnchors.m_bKeepUnderNotes);
        EXPECT_EQ(doc->m_lyricAnchors.m_anchors, typed.m_anchors);
        EXPECT_NE(doc->m_notation.m_strLyrics, lyrics);
        EXPECT_EQ(DeriveLyricAnchors(view->Page()), doc->m_lyricAnchors);
        EXPECT_EQ(view->TextFields().Edit(0, TEXT_LYRIC)->GetText(), CChantPage::LyricLine(doc->m_notation.m_strLyrics, 0));

        // One step takes it all back.
        QUndoStack& stack = CDocumentEdits::Of(doc).Stack();
        EXPECT_EQ(stack.count(), 1);
        stack.undo();
        EXPECT_FALSE(doc->m_lyricAnchors.m_bKeepUnderNotes);
        EXPECT_TRUE(doc->m_lyricAnchors.m_anchors.empty());
        EXPECT_EQ(doc->m_notation.m_strLyrics, lyrics);
        EXPECT_EQ(view->TextFields().Edit(0, TEXT_LYRIC)->GetText(), lyrics.chopped(1));
        EXPECT_FALSE(doc->IsModified());
        stack.redo();
        ASSERT_TRUE(doc->m_lyricAnchors.m_bKeepUnderNotes);
        Save(*frame);
    }
    Settle();
    CNMADoc reopened;
    ASSERT_TRUE(ReadChantFile(path, reopened).ok);
    EXPECT_TRUE(reopened.m_lyricAnchors.m_bKeepUnderNotes);
    EXPECT_TRUE(reopened.m_lyricAnchors.m_bFromStream);
    EXPECT_EQ(reopened.m_lyricAnchors.m_anchors.size(), 6u);
}

TEST(LyricsInApp, PageSetupToLandscapeAndBackRestoresTheLinesExactly)
{
    TempFiles files;
    const QString gabc = files.Write("populus-sion.gabc", GabcFixture("populus-sion.gabc"));
    Started started({gabc});
    ASSERT_TRUE(started.Ok());
    CMainFrame* frame = started.frame;
    CNMADoc* doc = started.doc;
    CNMAView* view = started.view;
    const QString portrait = doc->m_notation.m_strLyrics;
    const CLyricAnchors anchors = doc->m_lyricAnchors;
    ASSERT_GT(anchors.m_anchors.size(), 20u);

    RunCommand(*frame, ID_FILE_PRINT_SETUP, Orientation("landscape"));
    ASSERT_EQ(doc->m_settings.m_nOrientation, 2);
    EXPECT_GT(CChantPage::LyricLine(doc->m_notation.m_strLyrics, 0)->size(), CChantPage::LyricLine(portrait, 0)->size())
        << "longer lines";
    EXPECT_EQ(doc->m_lyricAnchors, anchors);
    EXPECT_EQ(DeriveLyricAnchors(view->Page()), anchors) << "every syllable on its note in landscape";
    for (int i = 0; i < view->Page().m_nLines; ++i)
        EXPECT_EQ(view->TextFields().Edit(i, TEXT_LYRIC)->GetText(),
            CChantPage::LyricLine(doc->m_notation.m_strLyrics, i).value_or(""));

    RunCommand(*frame, ID_FILE_PRINT_SETUP, Orientation("portrait"));
    ASSERT_EQ(doc->m_settings.m_nOrientation, 1);
    EXPECT_EQ(doc->m_notation.m_strLyrics, portrait);
    EXPECT_EQ(doc->m_lyricAnchors, anchors);
    EXPECT_EQ(view->TextFields().Edit(0, TEXT_LYRIC)->GetText(), CChantPage::LyricLine(portrait, 0));
}

TEST(LyricsInApp, AnOlderFileEditedAndSavedWithTheSwitchOffKeepsItsLyricLinesByteForByte)
{
    TempFiles files;
    QString lyrics;
    const QString path = files.Write("older.nma", OlderChantFile(&lyrics));
    {
        Started started({path});
        ASSERT_TRUE(started.Ok());
        CMainFrame* frame = started.frame;
        CNMADoc* doc = started.doc;
        CNMAView* view = started.view;
        ASSERT_FALSE(doc->m_lyricAnchors.m_bKeepUnderNotes);
        // A note deleted at the start, a new page: the layout changes, the lines do not.
        view->setFocus();
        view->MoveInsertionPoint(0);
        QTest::keyClick(view, Qt::Key_Delete);
        ASSERT_EQ(doc->m_notation.m_nCount, 23);
        RunCommand(*frame, ID_FILE_PRINT_SETUP, Orientation("landscape"));
        ASSERT_EQ(doc->m_settings.m_nOrientation, 2);
        EXPECT_EQ(doc->m_notation.m_strLyrics, lyrics);
        Save(*frame);
        EXPECT_FALSE(doc->IsModified());
    }
    Settle();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<QByteArray> contents = ReadCompoundStream(file.readAll(), "Contents", nullptr);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->contains(lyrics.toLatin1())) << "the lines in \"Contents\" as they were";
    CNMADoc reopened;
    ASSERT_TRUE(ReadChantStream(*contents, reopened).ok);
    EXPECT_EQ(reopened.m_notation.m_strLyrics, lyrics);
    EXPECT_EQ(reopened.m_notation.m_nCount, 23);
}

// A huge paste into a lyric line (a page of text copied by mistake) is taken whole, past the staff's
// end, and read into syllables at once: each syllable's place is found from the one before, not by
// measuring the line again from its start for every one of them.
TEST(LyricsInApp, AHugePasteIntoALyricLineIsReadIntoItsSyllables)
{
    Started started;
    ASSERT_TRUE(started.Ok());
    QTest::keyClicks(started.view, "CDE");
    Settle();
    CMetaEdit* edit = started.view->TextFields().Edit(0, TEXT_LYRIC);
    ASSERT_TRUE(edit);
    QString pasted;
    for (int i = 0; i < 100000; ++i)
        pasted += QStringLiteral("la-li ");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->GetText(), pasted);
    EXPECT_EQ(CChantPage::LyricLine(started.doc->m_notation.m_strLyrics, 0), pasted);
    const std::vector<tagLyricAnchor>& anchors = started.doc->m_lyricAnchors.m_anchors;
    ASSERT_EQ(anchors.size(), 200000u);
    EXPECT_EQ(anchors.front().strSyllable, "la");
    EXPECT_TRUE(anchors.front().bHyphenAfter);
    EXPECT_EQ(anchors.back().strSyllable, "li");
    EXPECT_EQ(anchors.back().nRecord, 2) << "the syllables past the staff's end go to its last note";
}
