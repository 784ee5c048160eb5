// GABC in the editor: File > Open of a .gabc file gives a new untitled chant with its words on the
// page, Save asks for a chant file's name and leaves the GABC file alone, damaged GABC is refused
// with its place, and File > Export GABC writes the chant.
#include "AppTestSupport.h"
#include "GabcFixture.h"
#include "ChantFile.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "Gabc.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "RecentFiles.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

TEST(GabcFiles, AnOpenedGabcFileIsANewUntitledChantThatSavesAsAChantFile)
{
    TempFiles files;
    const QByteArray gabc = GabcFixture("populus-sion.gabc");
    ASSERT_FALSE(gabc.isEmpty());
    const QString path = files.Write("populus-sion.gabc", gabc);
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    ASSERT_TRUE(frame->OpenFile(path));
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->m_notation.m_strTitle, "Populus Sion");
    EXPECT_EQ(doc->m_notation.m_strInitial, "P");
    EXPECT_GT(doc->m_notation.m_nCount, 50);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(app->Docs().PathName(doc).isEmpty());
    EXPECT_EQ(ShownTitle(frame), "Neumora - populus-sion.gabc");

    // The words stand on the page's lyric lines, one a staff line.
    auto* view = frame->ActiveChild()->View();
    ASSERT_TRUE(view);
    ASSERT_GE(view->Page().m_nLines, 2);
    const QStringList lyrics = doc->m_notation.m_strLyrics.split(u'\n');
    ASSERT_GE(lyrics.size(), view->Page().m_nLines);
    // The padding follows the heads as drawn (the pes of "Pó" stands as one column): only the words count.
    EXPECT_TRUE(QString(lyrics[0]).remove(u' ').startsWith(QStringLiteral("ó-pu-lusSi-on,"))) << lyrics[0].simplified().toStdString();

    // Save asks for a name, proposing a chant file's; the GABC file stays as it was.
    const QString saved = files.Path("populus.nma");
    {
        QString proposed;
        QString folder;
        ModalScript script({[&](QWidget* dialog) {
            proposed = dialog->findChild<QLineEdit*>() ? dialog->findChild<QLineEdit*>()->text() : QString();
            if (auto* files = qobject_cast<QFileDialog*>(dialog))
                folder = files->directory().absolutePath();
            ChooseFile(saved)(dialog);
        }});
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(script.Answered(), 1);
        EXPECT_EQ(proposed, "Populus Sion.nma") << "the chant's title";
        EXPECT_EQ(folder, QFileInfo(path).absolutePath()) << "beside the GABC file, not in the working folder";
    }
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), gabc);
    CNMADoc reread;
    ASSERT_TRUE(ReadChantFile(saved, reread).ok);
    EXPECT_EQ(reread.m_notation.m_nCount, doc->m_notation.m_nCount);
    EXPECT_EQ(reread.m_notation.m_strLyrics, doc->m_notation.m_strLyrics);
    EXPECT_EQ(ShownTitle(frame), "Neumora - populus.nma");
}

TEST(GabcFiles, DamagedGabcIsRefusedWithItsPlaceAndWhatIsLeftOutIsTold)
{
    TempFiles files;
    auto app = StartApp();
    ASSERT_TRUE(app);
    {
        BoxSeen seen;
        ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
        EXPECT_FALSE(app->MainFrame()->OpenFile(files.Write("unclosed.gabc", GabcFixture("unclosed.gabc"))));
        EXPECT_EQ(script.Answered(), 1);
        EXPECT_TRUE(seen.text.contains(QStringLiteral("line 4, column 2"))) << seen.text.toStdString();
        EXPECT_EQ(app->Docs().Documents().size(), 1);
    }
    {
        BoxSeen seen;
        ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
        EXPECT_TRUE(app->MainFrame()->OpenFile(files.Write("odd.gabc", "name: odd;\n%%\n(c3) Ky(g=)ri(g#g)e(g)\n")));
        EXPECT_EQ(script.Answered(), 1);
        EXPECT_TRUE(seen.text.contains(QStringLiteral("linea (=) read as a plain note"))) << seen.text.toStdString();
        EXPECT_TRUE(seen.text.contains(QStringLiteral("sharps left out"))) << seen.text.toStdString();
        EXPECT_EQ(app->Docs().Documents().size(), 2);
    }
}

TEST(GabcFiles, ExportGabcWritesTheActiveChant)
{
    TempFiles files;
    auto app = StartApp({files.Write("kyrie.gabc", "name: Kyrie;\nmode: 1;\n%%\n(c4) Ky(f)ri(gh)e(g) (::)\n")});
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->m_notation.m_strTitle, "Kyrie");

    // The command is on the File menu of a chant window.
    bool onMenu = false;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->menu() && menu->text() == "&File")
            onMenu = menu->menu()->actions().contains(frame->Commands().Action(ID_FILE_EXPORT_GABC));
    EXPECT_TRUE(onMenu);
    EXPECT_EQ(frame->Commands().Action(ID_FILE_EXPORT_GABC)->text(), "Export &GABC...");

    const QString out = files.Path("kyrie-out.gabc");
    {
        ModalScript script({ChooseFile(out)});
        frame->Commands().Action(ID_FILE_EXPORT_GABC)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const GabcReadResult back = ReadGabc(written.readAll());
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    EXPECT_EQ(back.chant.title, "Kyrie");
    EXPECT_EQ(back.chant.mode, "I");
    EXPECT_EQ(back.chant.records.size(), size_t(doc->m_notation.m_nCount));
    ASSERT_EQ(back.chant.syllables.size(), 3u);
    EXPECT_EQ(back.chant.syllables[1].text, "ri");
    // Exporting is not saving: the chant is as modified as before, and still untitled.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(app->Docs().PathName(doc).isEmpty());
}
