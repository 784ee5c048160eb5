// What a copyist does in the real main window: keys of disabled commands that must enter nothing,
// selecting with Shift and Select All, lyrics entered syllable by syllable with Enter Lyrics, and
// where the file dialogs start and what they propose.
#include "AppTestSupport.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Commands.h"
#include "DeviceContext.h"
#include "DocManager.h"
#include "DocumentEdits.h"
#include "LyricEntryField.h"
#include "MainFrame.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

class CopyistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        app = StartApp();
        ASSERT_TRUE(app);
        doc = ActiveDoc(*app);
        ASSERT_TRUE(doc);
        view = qobject_cast<CNMAView*>(app->MainFrame()->ActiveChild()->View());
        ASSERT_TRUE(view);
        view->setFocus();
        Settle();
        // Five punctums, C D E F G, the insertion point after them, nothing to undo.
        QTest::keyClicks(view, "CDEFG");
        ASSERT_EQ(doc->m_notation.m_nCount, 5);
        CDocumentEdits::Of(doc).Stack().clear();
        Settle();
    }
    int Selected() const { return int(view->Editor().m_lstSelection.size()); }
    int Left(int record) const { return doc->m_notation.m_notes[record].rect.left; }
    CLyricEntryField* Field() const { return view->viewport()->findChild<CLyricEntryField*>(); }
    QString LyricLine() const
    {
        QString line = doc->m_notation.m_strLyrics.section(u'\n', 0, 0);
        return line.replace(QRegularExpression(QStringLiteral(" *- *")), QStringLiteral("-")).simplified();
    }

    std::unique_ptr<CNMAApp> app;
    CNMADoc* doc = nullptr;
    CNMAView* view = nullptr;
};

} // namespace

TEST_F(CopyistTest, KeysOfDisabledCommandsEnterNothing)
{
    // Without a selection Cut and Copy are off, with nothing to undo or redo so are Undo and Redo;
    // Alt with a letter is the menus'.
    const QByteArray before(reinterpret_cast<const char*>(doc->m_notation.m_notes), 5 * sizeof(tagNoteDef));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_J, Qt::ControlModifier}, {Qt::Key_C, Qt::AltModifier},
        {Qt::Key_D, Qt::AltModifier}, {Qt::Key_Delete, Qt::ControlModifier},
    };
    view->MoveInsertionPoint(Left(2));
    for (const auto& k : keys) {
        QTest::keyClick(view, k.key, k.mods);
        ASSERT_EQ(doc->m_notation.m_nCount, 5) << QKeySequence(k.key | k.mods).toString().toStdString();
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(doc->m_notation.m_notes), 5 * sizeof(tagNoteDef)), before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CopyistTest, ShiftWithTheCaretKeysAndSelectAll)
{
    view->MoveInsertionPoint(Left(1));
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Selected(), 2);
    EXPECT_EQ(view->Editor().m_lstSelection.first().step, 1);
    EXPECT_FALSE(view->IsCaretShown());
    // Back past where it began: the selection turns to the other side.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(Selected(), 1);
    EXPECT_EQ(view->Editor().m_lstSelection.first().step, 0);
    QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), 4) << "from where it began to the line's end";
    QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), 1);
    // A selection made with Shift is one the commands act on.
    Settle();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(doc->m_notation.m_nCount, 4);

    // Select All, from the menu key, and in the text editors Ctrl+A types its accent.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), 4);
    Settle();
    EXPECT_TRUE(app->MainFrame()->Commands().Action(ID_EDIT_COPY)->isEnabled());
    CMetaEdit* title = nullptr;
    for (CMetaEdit* edit : view->findChildren<CMetaEdit*>())
        if (edit->GetText() == doc->m_notation.m_strTitle)
            title = edit;
    ASSERT_TRUE(title);
    title->setFocus();
    title->end(false);
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(title->GetText().endsWith(QChar(0xE1)));
}

TEST_F(CopyistTest, EnterLyricsTypesSyllableAfterSyllableUnderTheNotes)
{
    view->MoveInsertionPoint(Left(1));
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    CLyricEntryField* field = Field();
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->Entry().Record(), 1);
    // Under its note: at the note's left, below the staff.
    const QPoint note = view->GetPreparedDC()->LPtoDP(view->Editor().CaretPoint());
    EXPECT_NEAR(field->geometry().left(), note.x(), 6);
    EXPECT_GT(field->geometry().top(), note.y() + view->CaretRect().height());

    QTest::keyClicks(field, "Ky-ri-e e");
    EXPECT_EQ(LyricLine(), "Ky-ri-e e");
    EXPECT_EQ(field->Entry().Record(), 4);
    EXPECT_EQ(view->Editor().m_nInsertPos, Left(4)) << "the caret follows the entry";
    // Tab and Shift+Tab stay with the entry rather than moving the focus.
    QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(field->Entry().Record(), 3);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Field());
    EXPECT_TRUE(view->hasFocus());
    // The lyric line on the page shows the syllables; each syllable is one step of Undo.
    CMetaEdit* lyric = nullptr;
    for (CMetaEdit* edit : view->findChildren<CMetaEdit*>())
        if (edit->GetText().contains(QStringLiteral("Ky")))
            lyric = edit;
    ASSERT_TRUE(lyric);
    EXPECT_EQ(lyric->GetText(), doc->m_notation.m_strLyrics.section(u'\n', 0, 0));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LyricLine(), "Ky-ri-e");
    EXPECT_EQ(lyric->GetText(), doc->m_notation.m_strLyrics.section(u'\n', 0, 0));

    // A click elsewhere ends the entry too; the context menu of a note offers it.
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(Field());
    view->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_FALSE(Field());
}

TEST_F(CopyistTest, EnterLyricsKeepsWhatIsTypedPastTheLastNote)
{
    // From the fourth of five notes: the word runs on past the last one, which takes the rest of
    // it as typed, with the hyphen kept inside its syllable and none after it.
    view->MoveInsertionPoint(Left(3));
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    CLyricEntryField* field = Field();
    ASSERT_TRUE(field);
    QTest::keyClicks(field, "Ky-ri-e e");
    EXPECT_EQ(field->Entry().Record(), 4);
    EXPECT_EQ(field->text(), QStringLiteral("ri\u2011e\u00A0e"));
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::keyClicks(field, "x");
    EXPECT_EQ(field->text(), QStringLiteral("ri\u2011e\u00A0ex")) << "a Tab with no note after it keeps the syllable";
    QTest::keyClick(field, Qt::Key_Escape);
    const std::vector<tagLyricAnchor>& anchors = doc->m_lyricAnchors.m_anchors;
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[0].strSyllable, QStringLiteral("Ky"));
    EXPECT_TRUE(anchors[0].bHyphenAfter);
    EXPECT_EQ(anchors[1].nRecord, 4);
    EXPECT_FALSE(anchors[1].bHyphenAfter);
    EXPECT_EQ(LyricLine(), QStringLiteral("Ky-ri\u2011e ex"));
}

namespace {

// What a file dialog showed: the folder it started in and the name it proposed. It is cancelled.
struct DialogSeen {
    QString folder, name;
};

DialogSeen Dialog(CNMAApp& app, int command)
{
    DialogSeen seen;
    ModalScript script({[&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen.folder = dialog->directory().absolutePath();
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen.name = name->text();
        }
        modal->close();
    }});
    app.MainFrame()->Commands().Action(command)->trigger();
    Settle();
    return seen;
}

} // namespace

TEST(FileDialogs, StartBesideTheChantElseInTheLastFolderAndProposeItsTitle)
{
    ClearSettings();
    TempFiles files;
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    const QString wasCurrent = QDir::currentPath();
    QDir::setCurrent(working.path());
    auto app = StartApp();
    ASSERT_TRUE(app);
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    doc->m_notation.m_strTitle = QStringLiteral("Kyrie XI: Orbis factor");

    // A new chant, no folder used yet: not the working folder, and the name is the title's.
    const DialogSeen first = Dialog(*app, ID_FILE_SAVE_AS);
    EXPECT_NE(first.folder, QFileInfo(working.path()).absoluteFilePath());
    EXPECT_EQ(first.name, "Kyrie XI Orbis factor.nma");

    // The folder of a file chosen last is where the next chant without a file of its own starts,
    // and the dialogs propose one name (Print, with no printer here, asks for a PDF file).
    const QString saved = files.WriteChant(QStringLiteral("antiphon.nma"));
    ASSERT_TRUE(app->Docs().OpenDocumentFile(saved));
    CDocManager::RememberFolder(saved);
    app->MainFrame()->NewDocumentWindow();
    Settle();
    ActiveDoc(*app)->m_notation.m_strTitle = QStringLiteral("Gloria");
    for (const auto& [command, name] : {std::pair{ID_FILE_SAVE_AS, "Gloria.nma"}, {ID_FILE_EXPORT_GABC, "Gloria.gabc"},
             {ID_FILE_EXPORT_MIDI, "Gloria.mid"}, {ID_FILE_PRINT, "Gloria.pdf"}}) {
        const DialogSeen seen = Dialog(*app, command);
        EXPECT_EQ(seen.folder, QFileInfo(saved).absolutePath()) << command;
        EXPECT_EQ(seen.name, name) << command;
    }

    // A chant with a file starts beside it, under its file's name.
    CDocManager::RememberFolder(working.filePath(QStringLiteral("x")));
    const QString elsewhere = QFileInfo(saved).absolutePath();
    EXPECT_EQ(app->Docs().StartFolder(app->Docs().FindDocument(saved)), elsewhere);
    EXPECT_EQ(QFileInfo(app->Docs().ProposedPath(app->Docs().FindDocument(saved), "gabc")).fileName(), "antiphon.gabc");
    QDir::setCurrent(wasCurrent);
}
