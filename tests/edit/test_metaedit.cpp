// The page's text editor on its own: real widgets and real key and mouse events on a plain
// parent that stands in for the view.
#include "InfoDC.h"
#include "MetaEdit.h"
#include "Printers.h"
#include "RecordingDC.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for Qt strings.

namespace {

// Layout units with y growing upward, one unit per pixel at zoom 100/100, scrolled by scroll.
void PrepareMapping(CDeviceContext& dc, const tagZoomValues& zoom, QPoint scroll)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, -100);
    dc.SetViewportExt(zoom.nNumX, zoom.nNumY);
    dc.SetViewportOrg(-scroll.x(), -scroll.y());
}

// A parent widget with the view's side of the bargain, and a record of every commit with the
// editor's text at that moment.
class CTestHost : public CMetaEditHost
{
public:
    QWidget* EditorParent() override { return &widget; }
    std::unique_ptr<CDeviceContext> GetPreparedDC() override
    {
        auto pDC = std::make_unique<CInfoDC>();
        PrepareMapping(*pDC, zoom, scroll);
        return pDC;
    }
    tagZoomValues ZoomValues() const override { return zoom; }
    void CommitTextFields() override { committed.append(pEdit ? pEdit->GetText() : QString()); }

    QMainWindow window;
    QWidget widget;
    tagZoomValues zoom;
    QPoint scroll;
    CMetaEdit* pEdit = nullptr;
    QStringList committed;
};

class MetaEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.window.setCentralWidget(&host.widget);
        host.window.resize(640, 200);
    }
    void TearDown() override { host.window.takeCentralWidget(); }

    // An editor as the layout makes one: create, fonts, text; then shown with the focus.
    CMetaEdit* Make(unsigned style, const QString& text, int width = 300)
    {
        auto* pEdit = new CMetaEdit;
        pEdit->CreateInView(style, tagRect{10, -10, 10 + width, -40}, &host, IDC_METAEDIT);
        pEdit->SetFonts(CDcFont{"Arial", -16}, CDcFont{"Arial", 15}, false);
        pEdit->SetText(text);
        host.pEdit = pEdit;
        host.window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host.window));
        pEdit->setFocus();
        pEdit->end(false);
        return pEdit;
    }

    CTestHost host;
};

TEST_F(MetaEditTest, SetTextCommitsNothingButEveryTypedChangeCommitsAtOnce)
{
    CMetaEdit* pEdit = Make(0, "Kyrie");
    EXPECT_TRUE(host.committed.isEmpty());
    pEdit->SetText("Gloria");
    EXPECT_TRUE(host.committed.isEmpty());
    pEdit->end(false);

    QTest::keyClick(pEdit, Qt::Key_S);
    ASSERT_EQ(host.committed, QStringList{"Glorias"});
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    EXPECT_EQ(host.committed, (QStringList{"Glorias", "Gloria"}));
    // A key that changes nothing commits nothing.
    QTest::keyClick(pEdit, Qt::Key_Left);
    EXPECT_EQ(host.committed.size(), 2);
}

TEST_F(MetaEditTest, AccentKeysTypeAcuteVowels)
{
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; QString typed; };
    const Case cases[] = {
        {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\u00e1")},
        {Qt::Key_E, Qt::ControlModifier, QStringLiteral("\u00e9")},
        {Qt::Key_I, Qt::ControlModifier, QStringLiteral("\u00ed")},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\u00ed")},
        {Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\u00ed")},
        {Qt::Key_O, Qt::ControlModifier, QStringLiteral("\u00f3")},
        {Qt::Key_U, Qt::ControlModifier, QStringLiteral("\u00fa")},
        {Qt::Key_B, Qt::ControlModifier, QString()},
    };
    // A window shortcut on one of the accent keys must not take it from the editor.
    QAction selectAll("Select All");
    selectAll.setShortcut(QKeySequence("Ctrl+A"));
    host.window.addAction(&selectAll);
    QSignalSpy selectAllSpy(&selectAll, &QAction::triggered);

    CMetaEdit* pEdit = Make(0, "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        pEdit->SetText("x");
        pEdit->end(false);
        QTest::keyClick(pEdit, c.key, c.mods);
        EXPECT_EQ(pEdit->GetText(), "x" + c.typed);
        EXPECT_TRUE(pEdit->hasFocus()); // Tab does not move the focus away
    }
    EXPECT_EQ(selectAllSpy.count(), 0);
}

TEST_F(MetaEditTest, InitialLetterIsUpperCaseWhetherSetOrTyped)
{
    CMetaEdit* pEdit = Make(ES_RIGHT | ES_UPPERCASE, "k", 60);
    EXPECT_EQ(pEdit->GetText(), "K");
    EXPECT_TRUE(host.committed.isEmpty());
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_G);
    EXPECT_EQ(host.committed, QStringList{"G"});
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(pEdit->GetText(), QStringLiteral("\u00c9"));
}

TEST_F(MetaEditTest, TextThatDoesNotFitCannotBeTyped)
{
    CMetaEdit* pEdit = Make(0, "", 60);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(pEdit, Qt::Key_W);
    const QString full = pEdit->GetText();
    EXPECT_GT(full.size(), 0);
    EXPECT_LT(full.size(), 40);
    EXPECT_TRUE(pEdit->TextFits(full));
    EXPECT_FALSE(pEdit->TextFits(full + "W"));
    EXPECT_EQ(host.committed.last(), full);
    // Full, but not scrolled: the caret is at the end and the first letter still at the left.
    EXPECT_EQ(pEdit->CharacterEdges().front(), 0.0);
    EXPECT_LE(pEdit->CharacterEdges().back(), 60.0);
    // A paste that would overflow is refused as a whole.
    pEdit->SetText("");
    pEdit->insert(QString(40, 'W'));
    EXPECT_EQ(pEdit->GetText(), "");
}

TEST_F(MetaEditTest, LongStoredTextIsKeptWholeAndCanOnlyBeShortened)
{
    const QString longText = QString("Alleluia ").repeated(40); // 360 characters
    CMetaEdit* pEdit = Make(0, longText, 200);
    EXPECT_EQ(pEdit->GetText(), longText);
    QTest::keyClick(pEdit, Qt::Key_X);
    EXPECT_EQ(pEdit->GetText(), longText);
    EXPECT_TRUE(host.committed.isEmpty());
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    EXPECT_EQ(host.committed, QStringList{longText.chopped(1)});
}

TEST_F(MetaEditTest, ClipboardKeysGoToTheWindowAndOtherKeysStayInTheEditor)
{
    QAction cut("Cut"), copy("Copy"), paste("Paste");
    cut.setShortcut(QKeySequence::Cut);
    copy.setShortcut(QKeySequence::Copy);
    paste.setShortcut(QKeySequence::Paste);
    for (QAction* a : {&cut, &copy, &paste})
        host.window.addAction(a);
    QSignalSpy cutSpy(&cut, &QAction::triggered), copySpy(&copy, &QAction::triggered),
        pasteSpy(&paste, &QAction::triggered);

    CMetaEdit* pEdit = Make(0, "Sanctus");
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cutSpy.count(), 1);
    EXPECT_EQ(copySpy.count(), 1);
    EXPECT_EQ(pasteSpy.count(), 1);
    EXPECT_EQ(pEdit->GetText(), "Sanctus");
    EXPECT_TRUE(host.committed.isEmpty());

    // Keys the line edit has no use for are not passed on to the view underneath.
    struct CKeySink : QWidget
    {
        int nKeys = 0;
        void keyPressEvent(QKeyEvent*) override { ++nKeys; }
    };
    auto* pSink = new CKeySink;
    pSink->setParent(&host.widget);
    pEdit->setParent(pSink);
    pEdit->show();
    pEdit->setFocus();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_PageDown, Qt::Key_X})
        QTest::keyClick(pEdit, key, Qt::ControlModifier);
    EXPECT_EQ(pSink->nKeys, 0);
}

TEST_F(MetaEditTest, ClicksAndDragsPlaceTheCaretByTheTextAsDrawn)
{
    CMetaEdit* pEdit = Make(0, "Agnus Dei qui tollis");
    const QVector<double> x = pEdit->CharacterEdges();
    ASSERT_EQ(x.size(), 21);
    const int y = pEdit->height() / 2;
    auto at = [&](int i, double dx = 0) { return QPoint(qRound(x[i] + dx), y); };

    // A click puts the caret at the nearest character boundary.
    QTest::mouseClick(pEdit, Qt::LeftButton, {}, at(6, 1));
    EXPECT_EQ(pEdit->cursorPosition(), 6);
    EXPECT_FALSE(pEdit->hasSelectedText());
    QTest::mouseClick(pEdit, Qt::LeftButton, {}, QPoint(qRound(x[20]) + 30, y));
    EXPECT_EQ(pEdit->cursorPosition(), 20);
    // A drag selects from where it began; Shift+click extends the selection from there.
    QTest::mousePress(pEdit, Qt::LeftButton, {}, at(10));
    QTest::mouseMove(pEdit, at(12));
    QTest::mouseMove(pEdit, at(13, -1));
    QTest::mouseRelease(pEdit, Qt::LeftButton, {}, at(13, -1));
    EXPECT_EQ(pEdit->selectedText(), "qui");
    QTest::mouseClick(pEdit, Qt::LeftButton, Qt::ShiftModifier, at(20));
    EXPECT_EQ(pEdit->selectedText(), "qui tollis");
    // A double click takes the word.
    QTest::mouseDClick(pEdit, Qt::LeftButton, {}, at(8));
    EXPECT_EQ(pEdit->selectedText(), "Dei");
    EXPECT_TRUE(host.committed.isEmpty());
}

TEST_F(MetaEditTest, BorderWhileThePointerIsInside)
{
    CMetaEdit* pEdit = Make(0, "Agnus");
    QTest::mouseMove(pEdit, QPoint(20, 10));
    EXPECT_TRUE(pEdit->IsHovering());
    QTest::mouseMove(&host.widget, QPoint(500, 150));
    EXPECT_FALSE(pEdit->IsHovering());
    QTest::mouseMove(pEdit, QPoint(20, 10));
    ASSERT_TRUE(pEdit->IsHovering());
    pEdit->clearFocus();
    EXPECT_FALSE(pEdit->IsHovering());
}

TEST_F(MetaEditTest, RepositionFollowsScrollingAndZoomsTheFontFromItsBase)
{
    host.zoom = {150, 120, 100, 100};
    CMetaEdit* pEdit = Make(0, "Credo");
    // Made for the view's scale at creation (the layout font's 15 units, 1.2 pixels each
    // vertically), and placed where the context maps the rectangle.
    EXPECT_EQ(pEdit->GetScaledFont(), (CDcFont{"Arial", 18}));
    EXPECT_EQ(pEdit->geometry(), QRect(15, 12, 450, 36));

    host.scroll = QPoint(5, 7);
    pEdit->Reposition(*host.GetPreparedDC());
    EXPECT_EQ(pEdit->geometry(), QRect(10, 5, 450, 36));
    EXPECT_EQ(pEdit->GetScaledFont().height, 18);

    for (int zoom : {200, 50}) {
        host.zoom = {zoom, zoom, 100, 100};
        pEdit->Reposition(*host.GetPreparedDC());
        EXPECT_EQ(pEdit->GetScaledFont().height, qRound(15 * zoom / 100.0));
        // The text keeps its proportions: its drawn width follows the zoom (up to the 64ths of a
        // pixel the font's advances come in).
        const QVector<double> edges = pEdit->CharacterEdges();
        EXPECT_NEAR(edges.back() - edges.front(), pEdit->TextWidth("Credo") * zoom / 100, 0.25);
    }
    EXPECT_EQ(pEdit->GetText(), "Credo");
    EXPECT_TRUE(host.committed.isEmpty());
}

TEST_F(MetaEditTest, InputMethodsSeeTheTextsSizeWhileTheEditorHasTheKeys)
{
    // The font the line edit measures the caret's box by, for an input method's window.
    const auto imPixels = [](CMetaEdit* pEdit) {
        return pEdit->inputMethodQuery(Qt::ImFont).value<QFont>().pixelSize();
    };
    CMetaEdit* pEdit = Make(0, "Sanctus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pEdit->hasFocus(); }));
    const int atFull = imPixels(pEdit);
    EXPECT_NEAR(atFull, 13, 1);   // the em of a 15-pixel cell
    host.zoom = {200, 200, 100, 100};
    pEdit->Reposition(*host.GetPreparedDC());
    EXPECT_NEAR(imPixels(pEdit), 2 * atFull, 1);
    EXPECT_EQ(pEdit->inputMethodQuery(Qt::ImFont).value<QFont>().family(), "Arial");
}

} // namespace
