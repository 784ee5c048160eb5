// The document manager through the real windows: new, save, close and reopen, the question
// about unsaved changes, damaged files, recent files, several windows onto one chant, drops.
#include "AppTestSupport.h"
#include "ChantFile.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "NMADoc.h"
#include "RecentFiles.h"
#include "Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// The whole text is compared, so a test that uses this also fixes the wording and the title:
// "a.nma" gives "Save changes to a.nma?".
QString SaveChangesText(const QString& title)
{
    return "Save changes to " + title + "?";
}

} // namespace

TEST(Documents, NewSaveCloseAndReopen)
{
    TempFiles files;
    const QString path = files.Path("chant.nma");
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    // 777 differs from the 850 of an empty chant, so finding it again after reopening proves that
    // the value came from the file.
    doc->m_settings.m_nPageWidth = 777;
    doc->SetModifiedFlag();
    EXPECT_TRUE(frame->ActiveChild()->isWindowModified());

    // Ctrl+S on a new chant asks for a name.
    {
        // The script has to exist before the key press, because the dialog opens and is answered
        // inside keyClick. Answered() can therefore be checked straight after it.
        ModalScript script({ChooseFile(path)});
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(script.Answered(), 1);
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(frame->ActiveChild()->isWindowModified());
    EXPECT_EQ(ShownTitle(frame), "Neumora - chant.nma");

    // The chant's only window takes the document with it, so doc must not be used after this. The
    // reopened chant is fetched again through ActiveDoc.
    frame->Commands().Action(ID_FILE_CLOSE)->trigger();
    Settle();
    EXPECT_TRUE(frame->Children().isEmpty());
    EXPECT_TRUE(app->Docs().Documents().isEmpty());

    ASSERT_TRUE(frame->OpenFile(path));
    CNMADoc* reopened = ActiveDoc(*app);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->m_settings.m_nPageWidth, 777);
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(ShownTitle(frame), "Neumora - chant.nma");
    // Opening it again brings its window forward instead of a second copy.
    ASSERT_TRUE(frame->OpenFile(path));
    EXPECT_EQ(frame->Children().size(), 1);
}

TEST(Documents, ClosingAModifiedChantAsks)
{
    // The file starts with a width of 850 and the open chant is changed to 600, so savedWidth
    // shows whether the change reached the disk. Cancel and No both leave 850; closed tells them
    // apart.
    const struct {
        QMessageBox::StandardButton answer;
        bool closed;
        int savedWidth; // what the file holds afterwards
    } cases[] = {
        {QMessageBox::Cancel, false, 850},
        {QMessageBox::No, true, 850},
        {QMessageBox::Yes, true, 600},
    };
    for (const auto& c : cases) {
        // Settings outlive an app object, so each round clears them and takes a new folder and a
        // new app. Otherwise one answer's round could influence the next.
        ClearSettings();
        TempFiles files;
        const QString path = files.WriteChant("a.nma");
        auto app = StartApp({path});
        ASSERT_TRUE(app);
        CNMADoc* doc = ActiveDoc(*app);
        doc->m_settings.m_nPageWidth = 600;
        doc->SetModifiedFlag();

        BoxSeen seen;
        {
            // The script stays in scope until Settle has run, so the question is still answered if
            // it comes up in a later event.
            ModalScript script({ClickButton(c.answer, &seen)});
            app->MainFrame()->ActiveChild()->close(); // the window's own close button
            Settle();
        }
        EXPECT_EQ(seen.text, SaveChangesText("a.nma")) << c.answer;
        EXPECT_EQ(app->MainFrame()->Children().size(), c.closed ? 0 : 1) << c.answer;
        EXPECT_EQ(app->Docs().Documents().size(), c.closed ? 0 : 1) << c.answer;
        if (!c.closed) {
            // Only Cancel leaves the document open. After No or Yes it has been closed, and doc
            // must not be dereferenced.
            EXPECT_TRUE(doc->IsModified());
        }
        // A separate document is filled straight from the disk, so the result does not depend on
        // what the app still holds in memory.
        CNMADoc check;
        ASSERT_TRUE(ReadChantFile(path, check).ok);
        EXPECT_EQ(check.m_settings.m_nPageWidth, c.savedWidth) << c.answer;
    }
}

// Both rounds use one running app. Cancel leaves the chant modified, which is why the second exit
// asks again; No then lets the exit go through and the window disappears.
TEST(Documents, ExitAsksAndCancelStopsIt)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    ActiveDoc(*app)->SetModifiedFlag();
    {
        BoxSeen seen;
        ModalScript script({ClickButton(QMessageBox::Cancel, &seen)});
        frame->Commands().Action(ID_APP_EXIT)->trigger();
        EXPECT_EQ(seen.text, SaveChangesText("Neumora1"));
    }
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(app->Docs().Documents().size(), 1);
    {
        ModalScript script({ClickButton(QMessageBox::No)});
        frame->Commands().Action(ID_APP_EXIT)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_FALSE(frame->isVisible());
}

TEST(Documents, DamagedFileShowsItsMessageAndOpensNoWindow)
{
    TempFiles files;
    // A chant stream cut off inside its settings.
    const QByteArray cut = WriteChantStream(CNMADoc()).left(30);
    // An empty message means that the wording of the reason is not compared. For the empty file
    // only the name line and the presence of a second line are checked.
    const struct {
        const char* what;
        QString path;
        QString message;
    } cases[] = {
        {"cut off in the settings", files.Write("cut.nma", cut), UnexpectedFormatMessage()},
        {"only the version", files.Write("version.nma", cut.left(4)), UnexpectedFormatMessage()},
        {"empty", files.Write("empty.nma", {}), QString()},
        {"missing", files.Path("missing.nma"), FailedToOpenMessage()},
    };
    auto app = StartApp();
    ASSERT_TRUE(app);
    for (const auto& c : cases) {
        BoxSeen seen;
        ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
        EXPECT_FALSE(app->MainFrame()->OpenFile(c.path)) << c.what;
        EXPECT_EQ(script.Answered(), 1) << c.what;
        // The file's name comes first, then the reason.
        const QStringList lines = seen.text.split('\n');
        // This must be an ASSERT, since lines[1] is read below and would be out of range if the
        // box held a single line.
        ASSERT_GE(lines.size(), 2) << c.what;
        // absoluteFilePath is needed here because canonicalFilePath returns an empty string for a
        // file that does not exist, as in the missing case.
        EXPECT_EQ(lines[0], QDir::toNativeSeparators(QFileInfo(c.path).absoluteFilePath())) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(lines[1], c.message) << c.what;
        }
        // The one window and one document are the untitled chant the app starts with. A failed
        // open neither adds to them nor replaces them.
        EXPECT_EQ(app->MainFrame()->Children().size(), 1) << c.what;
        EXPECT_EQ(app->Docs().Documents().size(), 1) << c.what;
        EXPECT_FALSE(app->RecentFiles().Files().contains(c.path)) << c.what;
    }
}

// A file that is not a chant of this format opens as an empty chant of its own: saving it asks
// for a name, and the refused file is never written.
TEST(Documents, FileOfAnotherFormatOpensAsANewUntitledChant)
{
    TempFiles files;
    CNMADoc source;
    // 500 differs from the default 850, so the width check below would show it if data from the
    // refused stream had got into the new chant.
    source.m_settings.m_nPageWidth = 500;
    QByteArray stream = WriteChantStream(source);
    // Only the version in the first four bytes is overwritten; the rest stays a complete chant
    // stream. The refusal therefore rests on the version alone.
    qToLittleEndian<qint32>(4, stream.data());
    // The picture's bytes are given with their length of 16, because they contain zeros and a
    // plain C string would end at the first of them.
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"a newer chant", files.Write("v4.nma", stream)},
        {"a text file", files.Write("notes.nma", "Kyrie eleison\n")},
        {"a picture", files.Write("picture.nma", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))},
    };
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    // The chant from the start is Neumora1, so the three refused files become Neumora2, Neumora3
    // and Neumora4. The count goes on rising although each chant is closed before the next file is
    // opened.
    int untitled = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The content is read before the file is opened in the app, so that it can be compared
        // byte for byte once the chant has been saved elsewhere.
        const QByteArray before = [&] {
            QFile f(c.path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        BoxSeen seen;
        {
            ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
            ASSERT_TRUE(frame->OpenFile(c.path));
        }
        EXPECT_EQ(seen.text, QDir::toNativeSeparators(QFileInfo(c.path).canonicalFilePath())
                + "\nUnsupported format.  Creating an empty document.");
        CNMADoc* doc = ActiveDoc(*app);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->m_settings.m_nPageWidth, 850);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(ShownTitle(frame), QString("Neumora - Neumora%1").arg(++untitled));
        // With no path attached to the document, Save has no file to write to and has to ask for a
        // name.
        EXPECT_TRUE(app->Docs().PathName(doc).isEmpty());
        EXPECT_FALSE(app->RecentFiles().Files().contains(QFileInfo(c.path).canonicalFilePath()));

        // Save asks for a name; cancelled, nothing is written anywhere.
        doc->SetModifiedFlag();
        {
            ModalScript script({ClickButton(QMessageBox::Cancel)});
            frame->Commands().Action(ID_FILE_SAVE)->trigger();
            EXPECT_EQ(script.Answered(), 1);
        }
        // The flag must survive the cancelled save, as it is what makes the close below ask its
        // question.
        EXPECT_TRUE(doc->IsModified());
        // Yes at the close prompt asks for a name too; the chant goes to the name chosen.
        const QString chosen = files.Path(QString("saved-%1.nma").arg(untitled));
        {
            // The answers are used in order: first the question about unsaved changes, then the
            // file dialog that follows from Yes.
            ModalScript script({ClickButton(QMessageBox::Yes), ChooseFile(chosen)});
            frame->Commands().Action(ID_FILE_CLOSE)->trigger();
            Settle();
            EXPECT_EQ(script.Answered(), 2);
        }
        EXPECT_TRUE(QFile::exists(chosen));
        QFile refused(c.path);
        ASSERT_TRUE(refused.open(QIODevice::ReadOnly));
        EXPECT_EQ(refused.readAll(), before);
    }
}

TEST(Documents, FailedSaveKeepsTheDocumentModified)
{
    TempFiles files;
    const QString path = files.WriteChant("kept.nma");
    auto app = StartApp({path});
    ASSERT_TRUE(app);
    CNMADoc* doc = ActiveDoc(*app);
    doc->SetModifiedFlag();
    BoxSeen seen;
    ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
    // The folder in this path does not exist, so the file cannot be created. The title checked
    // below shows that the new name is not taken over when the write fails.
    EXPECT_FALSE(app->Docs().SaveTo(doc, files.Path("no such folder/x.nma")));
    EXPECT_FALSE(seen.text.isEmpty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(app->Docs().Title(doc), "kept.nma");
}

TEST(Documents, RecentFilesKeepFourNewestFirst)
{
    TempFiles files;
    QStringList paths;
    // Five files are one more than the list holds, so the oldest entry has to drop out.
    for (const char* name : {"a.nma", "b.nma", "c.nma", "d.nma", "e.nma"})
        paths << QFileInfo(files.WriteChant(name)).canonicalFilePath();
    {
        // The first app lives in its own block, so it is gone before the stored settings are read
        // and a second app is started.
        auto app = StartApp();
        ASSERT_TRUE(app);
        for (const QString& p : paths)
            ASSERT_TRUE(app->MainFrame()->OpenFile(p));
        // Opening b again moves it to the top instead of listing it twice.
        while (!app->MainFrame()->Children().isEmpty()) {
            // Each pass closes the active window, and Settle lets the closing finish before the
            // loop counts the windows again.
            app->MainFrame()->Commands().Action(ID_FILE_CLOSE)->trigger();
            Settle();
        }
        ASSERT_TRUE(app->MainFrame()->OpenFile(paths[1]));
        // Opening a to e leaves e, d, c, b, with a pushed out. Opening b again moves it to the
        // front, which gives b, e, d, c, or indexes 1, 4, 3, 2.
        EXPECT_EQ(app->RecentFiles().Files(), (QStringList{paths[1], paths[4], paths[3], paths[2]}));

        // The recent entries are recognised by their text, an ampersand followed by a digit: "&1
        // b.nma" counts, "&New" does not. Hidden entries are left out.
        QStringList items;
        for (QAction* a : app->MainFrame()->menuBar()->actions().first()->menu()->actions())
            if (a->isVisible() && a->text().startsWith('&') && a->text().at(1).isDigit())
                items << a->text();
        EXPECT_EQ(items, (QStringList{"&1 b.nma", "&2 e.nma", "&3 d.nma", "&4 c.nma"}));
        app->MainFrame()->close();
    }
    // The stored keys count from 1 with the newest first, so File1 is b and File4 is c.
    CAppSettings settings;
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), paths[1]);
    EXPECT_EQ(settings.value("Recent File List/File4").toString(), paths[2]);
    EXPECT_FALSE(settings.contains("Recent File List/File5"));

    // No file is opened in this second app, so its list can only come from the settings.
    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->RecentFiles().Files(), (QStringList{paths[1], paths[4], paths[3], paths[2]}));
}

TEST(Documents, SeveralWindowsOntoOneChant)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    frame->Commands().Action(ID_WINDOW_NEW)->trigger();
    const QList<CChildFrame*> windows = frame->Children(doc);
    ASSERT_EQ(windows.size(), 2);
    // windowTitle() returns Qt's [*] placeholder as it stands; Qt replaces it with the modified
    // mark only on display. The :1 and :2 are there while the chant has more than one window.
    EXPECT_EQ(windows[0]->windowTitle(), "Neumora1:1[*]");
    EXPECT_EQ(windows[1]->windowTitle(), "Neumora1:2[*]");
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora1:2");
    // A maximised window does not add its name to the title a second time.
    windows[1]->showMaximized();
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora1:2");
    // The window has to leave its maximised state before tiling, or the two rectangles compared
    // below would overlap.
    windows[1]->showNormal();
    frame->Commands().Action(ID_WINDOW_TILE_HORZ)->trigger();
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));

    doc->SetModifiedFlag();
    {
        // The document has another window: no question.
        ModalScript script({ClickButton(QMessageBox::Cancel)});
        windows[1]->close();
        Settle();
        EXPECT_EQ(script.Answered(), 0);
    }
    ASSERT_EQ(frame->Children(doc).size(), 1);
    // With one window left the number disappears from the title. windows[1] has been closed and
    // must not be used any more.
    EXPECT_EQ(windows[0]->windowTitle(), "Neumora1[*]");
    {
        ModalScript script({ClickButton(QMessageBox::No)});
        windows[0]->close();
        Settle();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_TRUE(app->Docs().Documents().isEmpty());
}

TEST(Documents, DroppedFilesAreOpened)
{
    TempFiles files;
    const QString path = files.WriteChant("dropped.nma");
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();

    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = frame->MdiArea()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    // In a real drag, Qt delivers no drop to a widget that has not accepted the drag, so the
    // acceptance is checked before the drop is sent.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &drop);
    EXPECT_EQ(ShownTitle(frame), "Neumora - dropped.nma");
    // Two windows: the untitled chant from the start and the dropped one.
    EXPECT_EQ(frame->Children().size(), 2);
}
