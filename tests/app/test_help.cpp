// Help inside the program: the guide in a window of its own with its pictures and links, F1 and
// Help Topics, and Shift+F1 followed by a click on the item to be explained.
#include "AppTestSupport.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "ContextHelp.h"
#include "NMAView.h"
#include "UserGuide.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// Gives null both when there is no help window and when it is closed, so callers can treat the
// result as "help is showing". A closed window may still exist and come back later.
CHelpWindow* HelpWindow(CMainFrame* frame)
{
    auto* help = frame->findChild<CHelpWindow*>();
    return help && help->isVisible() ? help : nullptr;
}

QString GuideText()
{
    QFile f(FindUserGuide());
    // A guide that cannot be opened gives an empty text, which the caller must check; otherwise
    // its search for ids and links would simply find nothing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(Help, HelpTopicsAndF1ShowTheGuideInItsOwnWindow)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    ASSERT_FALSE(FindUserGuide().isEmpty());

    frame->Commands().Action(ID_HELP_FINDER)->trigger();
    Settle();
    CHelpWindow* help = HelpWindow(frame);
    ASSERT_TRUE(help);
    QTextBrowser* browser = help->Browser();
    EXPECT_EQ(browser->source().toLocalFile(), FindUserGuide());
    EXPECT_EQ(help->windowTitle(), "Neumora User Guide");
    // The pictures come with the pages.
    const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl("images/page.png"));
    EXPECT_FALSE(picture.toByteArray().isEmpty());
    // A click on a link of the contents moves within the guide.
    QTextCursor link = browser->document()->find("Page and printing");
    ASSERT_FALSE(link.isNull());
    link.setPosition(link.selectionStart() + 2);
    const QPoint at = browser->cursorRect(link).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(browser->source().fragment(), "page");
    EXPECT_EQ(browser->source().toLocalFile(), FindUserGuide());

    help->close();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_F1);
    Settle();
    ASSERT_EQ(HelpWindow(frame), help) << "one help window, brought back";
    EXPECT_TRUE(help->Browser()->source().fragment().isEmpty());
}

TEST(Help, ShiftF1ThenAClickOpensThatItemsTopic)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    QToolBar* toolbar = frame->ToolBar();
    QWidget* printButton = toolbar->widgetForAction(frame->Commands().Action(ID_FILE_PRINT));
    QWidget* newButton = toolbar->widgetForAction(frame->Commands().Action(ID_FILE_NEW));
    ASSERT_TRUE(printButton && newButton);
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    const QPoint fileMenu = frame->menuBar()->actionGeometry(menus.first()).center();

    const struct {
        const char* what;
        QWidget* widget;
        QPoint at;
        const char* topic;
    } cases[] = {
        {"the Print button", printButton, printButton->rect().center(), "page"},
        {"the File menu", frame->menuBar(), fileMenu, "files"},
        {"the chant window", frame->ActiveChild()->View(), QPoint(5, 5), "entering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        // Anything the click would set off (a print dialog) is answered and counted.
        ModalScript script({ClickButton(QMessageBox::Cancel), ClickButton(QMessageBox::Cancel)});
        QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
        QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.at);
        Settle();
        EXPECT_EQ(script.Answered(), 0) << "the click asks for help and does nothing else";
        CHelpWindow* help = HelpWindow(frame);
        ASSERT_TRUE(help);
        EXPECT_EQ(help->Browser()->source().fragment(), c.topic);
        help->close();
    }

    // Escape leaves the mode: the next click is an ordinary click again.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(frame, Qt::Key_Escape);
    const int windows = frame->Children().size();
    QTest::mouseClick(newButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(frame->Children().size(), windows + 1);
    EXPECT_FALSE(HelpWindow(frame));
}

// Every topic the program opens, and every link of the guide's own, is a place in the guide.
TEST(Help, TopicsAndLinksLeadToPlacesInTheGuide)
{
    const QString guide = GuideText();
    ASSERT_FALSE(guide.isEmpty());
    QSet<QString> ids;
    static const QRegularExpression id(QStringLiteral(R"re(\bid="([^"]+)")re"));
    for (const auto& m : id.globalMatch(guide))
        ids.insert(m.captured(1));
    QStringList topics;
    // Asks for a topic for each number from 32768 to 65535, the range that holds the menu
    // commands, such as 32850 and 57665. No list of commands has to be kept up here; numbers
    // without a topic are passed over.
    for (int command = 32768; command < 65536; ++command)
        if (const QString t = HelpTopicOfCommand(command); !t.isEmpty())
            topics << t;
    // Takes only links that begin with #, those within the guide. The "re" marks around the
    // pattern are needed because it contains )" itself, which would end a plain raw string.
    static const QRegularExpression link(QStringLiteral(R"re(href="#([^"]+)")re"));
    for (const auto& m : link.globalMatch(guide))
        topics << m.captured(1);
    // Added by name so that they are checked whether or not a command leads to them; "entering",
    // for one, is opened by a click on the chant window. Repeats in the list do no harm.
    topics << "texts" << "entering" << "windows";
    for (const QString& t : topics)
        EXPECT_TRUE(ids.contains(t)) << t.toStdString();
}
