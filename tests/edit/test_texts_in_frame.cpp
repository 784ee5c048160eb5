// The texts in the real main window: typing into a chant's title marks it modified, and the undo
// keys in a text editor go through the chant's undo steps.
#include "../app/AppTestSupport.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "TextFields.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

TEST(TextsInFrame, TypingMarksTheChantModified)
{
    test::ClearSettings();
    auto app = test::StartApp();
    ASSERT_TRUE(app);
    const QList<CNMAView*> views = app->MainFrame()->findChildren<CNMAView*>();
    ASSERT_EQ(views.size(), 1);
    CNMAView* pView = views.first();
    CNMADoc* pDoc = pView->GetDocument();
    ASSERT_FALSE(pDoc->IsModified());

    CMetaEdit* pTitle = pView->TextFields().Edit(0, TEXT_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const QString title = pTitle->GetText();
    QTest::mouseClick(pTitle, Qt::LeftButton);
    pTitle->end(false);
    QTest::keyClick(pTitle, Qt::Key_S);
    EXPECT_EQ(pDoc->m_notation.m_strTitle, title + "s");
    EXPECT_TRUE(pDoc->IsModified());
}

// Ctrl+Z in a text editor undoes through the chant's undo steps, typing in one text being one step.
TEST(TextsInFrame, UndoKeysInATextEditorUndoTheChantsSteps)
{
    test::ClearSettings();
    auto app = test::StartApp();
    ASSERT_TRUE(app);
    CNMAView* pView = app->MainFrame()->findChildren<CNMAView*>().value(0);
    ASSERT_NE(pView, nullptr);
    CNMADoc* pDoc = pView->GetDocument();
    CMetaEdit* pTitle = pView->TextFields().Edit(0, TEXT_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const QString title = pTitle->GetText();
    QTest::mouseClick(pTitle, Qt::LeftButton);
    pTitle->end(false);
    QTest::keyClicks(pTitle, "ab");
    ASSERT_EQ(pDoc->m_notation.m_strTitle, title + "ab");

    QTest::keySequence(pTitle, QKeySequence("Ctrl+Z"));
    test::Settle();
    EXPECT_EQ(pDoc->m_notation.m_strTitle, title);
    EXPECT_EQ(pTitle->GetText(), title);
    EXPECT_FALSE(pDoc->IsModified()) << "back at the state it was opened in";

    QTest::keySequence(pTitle, QKeySequence("Ctrl+Y"));
    test::Settle();
    EXPECT_EQ(pTitle->GetText(), title + "ab");
    EXPECT_TRUE(pDoc->IsModified());
}

} // namespace
