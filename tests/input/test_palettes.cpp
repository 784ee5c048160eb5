// The input selection held by the palettes, driven by clicks on their buttons.
#include "InputBarFixture.h"
#include "NoteDef.h"
#include "Palettes.h"

#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the input bar through its buttons and checks what the palettes hold and what the view is
// sent. A press changes the glyph or modifier selection, the bar reports it through CurrentGlyph
// and GetActiveModifiers, and a click in the preview sends it to the recording view as a note
// record. The tests announce the view before they click in the preview, so that the record has a
// receiver. Tooltips leaves out hidden buttons, and so tells which ones the user can see.
QStringList Tooltips(CPaletteBar* bar)
{
    QStringList tips;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            tips << a->toolTip();
    return tips;
}

// Hidden buttons are included, unlike in Tooltips, so a position in the list is the button's index
// in the bar.
QList<bool> Checks(CPaletteBar* bar)
{
    QList<bool> checks;
    for (QAction* a : bar->actions())
        checks << a->isChecked();
    return checks;
}

} // namespace

TEST_F(InputBarTest, FreshBarIsPunctumWithoutModifiers)
{
    EXPECT_EQ(buttons->m_nInputMode, INPUT_NOTES);
    EXPECT_EQ(bar->CurrentGlyph(), 'M');
    EXPECT_EQ(bar->GetActiveModifiers(), 0u);
    EXPECT_EQ(buttons->m_wndModeBar->toolTip(), "Inputting Notes");
    EXPECT_EQ(Tooltips(buttons->m_wndGlyphBar),
        (QStringList{"Punctum", "Hollow Punctum", "Non-Printing Note, Used For Spacing", "Recitation", "Quillisma",
            "Rhombus", "Liquiscent", "Natural", "Te (Flat)", "Punctum Cavum (Thin Hollow Head)"}));
    EXPECT_EQ(Checks(buttons->m_wndGlyphBar),
        (QList<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(Tooltips(buttons->m_wndModifierBar),
        (QStringList{"Dot", "Upper Horizontal Episema", "Lower Horizontal Episema", "Ictus"}));
    EXPECT_EQ(Checks(buttons->m_wndModifierBar), (QList<bool>{false, false, false, false}));
    // Three buttons to a row: the fourth modifier starts the second row.
    EXPECT_EQ(ModifierButton(3)->pos().y(), 24);
    EXPECT_EQ(buttons->geometry(), QRect(100, 0, 74, 195));
    EXPECT_EQ(buttons->m_wndModifierBar->pos(), QPoint(1, 135));

    Announce(&view, 'B', 3);
    // Row 4 is clicked at y = 4 * 15 + 7 = 67, and the default x of 75 is in the preview's right
    // half, where notes are entered.
    ClickRow(4);
    // Notes() skips answers to announcements, so exactly one record means one click was sent. The
    // assertion also guards the indexing below.
    ASSERT_EQ(view.Notes().size(), 1u);
    EXPECT_EQ(view.Notes()[0].nGlyph, 'M');
    EXPECT_EQ(view.Notes()[0].dwModifiers, 0u);
}

TEST_F(InputBarTest, ModifiersFollowTheCheckedButtonsAndTheGlyph)
{
    Press(ModifierButton(0));
    Press(ModifierButton(3));
    // The bits of both checked buttons are combined: 0x01 for the first and 0x80 for the fourth.
    EXPECT_EQ(bar->GetActiveModifiers(), 0x81u);
    Press(ModifierButton(0));
    EXPECT_EQ(bar->GetActiveModifiers(), 0x80u);
    // Checks the first button again, so that both marks are set when the glyph changes.
    Press(ModifierButton(0));

    // Rhombus takes no marks: the buttons go, and so do the bits, but the checks are kept.
    Press(GlyphButton(5));
    EXPECT_EQ(bar->CurrentGlyph(), 'Z');
    EXPECT_EQ(bar->GetActiveModifiers(), 0u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(ModifierButton(i)->isVisible()) << i;
    Press(GlyphButton(1));
    EXPECT_EQ(bar->CurrentGlyph(), 'L');
    EXPECT_TRUE(ModifierButton(0)->isVisible());
    // No modifier was pressed since the Rhombus, so 0x81 can only come from the checks kept while
    // the buttons were hidden.
    EXPECT_EQ(bar->GetActiveModifiers(), 0x81u);
    Press(GlyphButton(0));
    // Three different glyph buttons have been pressed by now, and only one may remain checked.
    EXPECT_EQ(Checks(buttons->m_wndGlyphBar).count(true), 1);

    Announce(&view, 'B', 3);
    ClickRow(4);
    ASSERT_EQ(view.Notes().size(), 1u);
    EXPECT_EQ(view.Notes()[0].dwModifiers, 0x81u);
}

TEST_F(InputBarTest, ModeSwitchRebuildsThePalettes)
{
    // Moves away from the defaults first; otherwise the resets below would pass without anything
    // having been reset.
    Press(ModifierButton(0));
    Press(GlyphButton(1));
    buttons->OnCommand(ID_MODE_CLEFS);
    EXPECT_EQ(buttons->m_nInputMode, INPUT_CLEFS);
    EXPECT_EQ(bar->CurrentGlyph(), 'B');
    EXPECT_EQ(Tooltips(buttons->m_wndGlyphBar), (QStringList{"Do Clef", "Fa Clef"}));
    // Clefs have no modifier buttons at all, whereas the Rhombus only hides them.
    EXPECT_EQ(buttons->m_wndModifierBar->ButtonCount(), 0);
    EXPECT_EQ(bar->GetActiveModifiers(), 0u);
    EXPECT_EQ(buttons->m_wndModeBar->toolTip(), "Inputting Clefs");

    buttons->OnCommand(ID_MODE_PAUSAS);
    EXPECT_EQ(bar->CurrentGlyph(), 'F');
    EXPECT_EQ(Tooltips(buttons->m_wndGlyphBar),
        (QStringList{"Pausa Minima", "Pausa Minor", "Pausa Major", "Pausa Maxima"}));

    buttons->OnCommand(ID_MODE_NOTES);
    EXPECT_EQ(bar->CurrentGlyph(), 'M');
    // Coming back to notes restores neither the dot nor the hollow punctum chosen before: a mode
    // switch discards the checks, while a change of glyph within the mode keeps them.
    EXPECT_EQ(buttons->m_dwModifiers, 0u);
    EXPECT_EQ(Checks(buttons->m_wndModifierBar), (QList<bool>{false, false, false, false}));

    // The mode already current starts over too.
    Press(GlyphButton(3));
    EXPECT_EQ(bar->CurrentGlyph(), 'K');
    buttons->OnCommand(ID_MODE_NOTES);
    EXPECT_EQ(bar->CurrentGlyph(), 'M');
    EXPECT_EQ(Checks(buttons->m_wndGlyphBar).first(), true);
}

TEST_F(InputBarTest, ModeButtonOpensTheModeMenuBelowIt)
{
    QStringList items;
    QPoint shownAt;
    // Queued before the press because the menu has to be inspected while it is open, and the lines
    // after the press already expect the results.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion leaves only this lambda; the test then goes on and fails on the empty
        // item list.
        ASSERT_TRUE(menu);
        shownAt = menu->pos();
        for (QAction* a : menu->actions())
            items << a->text();
        // Index 3 is Pausas. Triggering an action from code does not close its menu, hence the
        // explicit close after it.
        menu->actions().at(3)->trigger();
        menu->close();
    });
    Press(buttons->m_wndModeBar);
    EXPECT_EQ(items, (QStringList{"Notes", "Signs", "Clefs", "Pausas"}));
    EXPECT_EQ(shownAt, buttons->mapToGlobal(QPoint(0, 22)));
    EXPECT_EQ(buttons->m_nInputMode, INPUT_PAUSAS);
    EXPECT_EQ(buttons->m_wndModeBar->toolTip(), "Inputting Pausas");
}

TEST_F(InputBarTest, SignsPaletteEntersTheBooksSignsAsNotes)
{
    buttons->OnCommand(ID_MODE_SIGNS);
    EXPECT_EQ(buttons->m_nInputMode, INPUT_SIGNS);
    EXPECT_EQ(buttons->m_wndModeBar->toolTip(), "Inputting Signs");
    EXPECT_EQ(bar->CurrentGlyph(), GLYPH_ORISCUS);
    const QStringList tips = Tooltips(buttons->m_wndGlyphBar);
    ASSERT_EQ(tips.size(), 12);
    EXPECT_EQ(tips.first(), "Oriscus");
    EXPECT_EQ(tips.last(), "Initio Debilis (Weakened First Note)");
    // Four rows of three, clear of the modifier buttons, which the signs take.
    EXPECT_LT(GlyphButton(11)->geometry().bottom() + buttons->m_wndGlyphBar->y(), buttons->m_wndModifierBar->y());
    EXPECT_EQ(Tooltips(buttons->m_wndModifierBar).size(), 4);

    Press(GlyphButton(2));
    EXPECT_EQ(bar->CurrentGlyph(), GLYPH_STROPHA);
    Press(ModifierButton(1));
    Announce(&view, 'B', 3);
    ClickRow(4);
    ASSERT_EQ(view.Notes().size(), 1u);
    // The palette's mode is INPUT_SIGNS, but the record says INPUT_NOTES: the view receives a sign
    // as an ordinary note with another glyph.
    EXPECT_EQ(view.Notes()[0].nMode, INPUT_NOTES);
    EXPECT_EQ(view.Notes()[0].nGlyph, GLYPH_STROPHA);
    EXPECT_EQ(view.Notes()[0].dwModifiers, unsigned(NF_EPISEMA_UPPER));
}

TEST_F(InputBarTest, PaletteButtonsAreAtLeast24PixelsWithPicturesAtTheScreensPixelRatio)
{
    for (CPaletteBar* palette : {buttons->m_wndGlyphBar, buttons->m_wndModifierBar}) {
        for (QAction* a : palette->actions()) {
            QToolButton* button = palette->Button(a);
            ASSERT_TRUE(button);
            EXPECT_GE(button->width(), 24) << a->toolTip().toStdString();
            EXPECT_GE(button->height(), 24) << a->toolTip().toStdString();
            // At a pixel ratio of 2 the picture has twice the pixels, not a stretched one.
            const QPixmap picture = button->icon().pixmap(button->iconSize(), 2.0);
            EXPECT_EQ(picture.size(), button->iconSize() * 2) << a->toolTip().toStdString();
            EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        }
    }
}
