// MEI and MusicXML in the editor: File > Export MEI and Export MusicXML write the active chant, and
// File > Open of an .mei file gives a new untitled chant with its words on the page.
#include "AppTestSupport.h"
#include "Commands.h"
#include "Mei.h"
#include "NMADoc.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

TEST(ExchangeFiles, ExportMeiAndMusicXmlWriteTheActiveChantAndMeiOpensAgain)
{
    ClearSettings();
    TempFiles files;
    auto app = StartApp({files.Write("kyrie.gabc", "name: Kyrie;\nmode: 1;\n%%\n(c4) Ky(f)ri(gh)e(g) (::)\n")});
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    QMenu* file = nullptr;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->menu() && menu->text() == "&File")
            file = menu->menu();
    ASSERT_TRUE(file);

    const struct {
        int id;
        const char* text;
        const char* name;
        const char* holds;
    } exports[] = {
        {ID_FILE_EXPORT_MEI, "Export M&EI...", "kyrie.mei", "<neume type=\"pes\">"},
        {ID_FILE_EXPORT_MUSICXML, "Export Music&XML...", "kyrie.musicxml", "<text>ri</text>"},
    };
    for (const auto& e : exports) {
        QAction* action = frame->Commands().Action(e.id);
        EXPECT_TRUE(file->actions().contains(action)) << e.text;
        EXPECT_EQ(action->text(), e.text);
        const QString out = files.Path(e.name);
        ModalScript script({ChooseFile(out)});
        action->trigger();
        EXPECT_EQ(script.Answered(), 1);
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << e.name;
        EXPECT_TRUE(written.readAll().contains(e.holds)) << e.name;
    }
    // Exporting is not saving.
    EXPECT_TRUE(app->Docs().PathName(doc).isEmpty());

    ASSERT_TRUE(frame->OpenFile(files.Path("kyrie.mei")));
    CNMADoc* opened = ActiveDoc(*app);
    ASSERT_NE(opened, doc);
    EXPECT_EQ(opened->m_notation.m_strTitle, "Kyrie");
    EXPECT_EQ(opened->m_notation.m_nCount, doc->m_notation.m_nCount);
    EXPECT_TRUE(opened->m_notation.m_strLyrics.contains("ri")) << opened->m_notation.m_strLyrics.toStdString();
    EXPECT_TRUE(app->Docs().PathName(opened).isEmpty()) << "a new untitled chant, not the MEI file";

    // A damaged MEI file is refused with its place.
    BoxSeen seen;
    ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
    EXPECT_FALSE(frame->OpenFile(files.Write("bad.mei", "<mei xmlns=\"http://www.music-encoding.org/ns/mei\">\n<music>")));
    EXPECT_EQ(script.Answered(), 1);
    EXPECT_TRUE(seen.text.contains("line 2")) << seen.text.toStdString();
}
