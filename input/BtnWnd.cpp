/*
 * Builds the input bar's mode button and palettes from the shared tables and keeps what they stand
 * for: mode, glyph and modifier bits. The buttons and menu items carry a command id to OnCommand,
 * which passes it on to SelectGlyph, OnModifierToggled or SetInputMode. SetInputMode rebuilds the
 * palettes and ends in SelectGlyph, so a new mode starts with a current glyph. Create must run
 * before any of these, since they use the widgets it makes.
 */
#include "BtnWnd.h"

#include "PaletteBar.h"
#include "PaletteIcons.h"
#include "Palettes.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

using neumora::CharacterOfCommand;
using neumora::EntersNotes;
using neumora::GlyphCommand;
using neumora::GlyphIcon;
using neumora::ModeIcon;
using neumora::ModifierIcon;
using neumora::PaletteCharacters;
using neumora::TakesModifiers;

namespace {

// Cells of the wrapping palettes: three buttons to a row of 24 pixels.
constexpr QSize kCell{24, 24};

} // namespace

CBtnWnd::CBtnWnd(QWidget* parent)
    : QWidget(parent)
{
}

bool CBtnWnd::Create(CInputNote* ownerBar, QWidget* body)
{
    m_pOwnerBar = ownerBar;
    setParent(body);
    setGeometry(kPlace);

    m_wndModeBar = new QToolButton(this);
    m_wndModeBar->setObjectName(QStringLiteral("modeBar"));
    m_wndModeBar->setGeometry(1, 0, width() - 2, 22);
    m_wndModeBar->setIconSize(kModeIconSize);
    m_wndModeBar->setAutoRaise(true);
    m_wndModeBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_wndModeBar->setFocusPolicy(Qt::NoFocus);
    connect(m_wndModeBar, &QToolButton::clicked, this, &CBtnWnd::ShowModeMenu);

    m_pModeMenu = new QMenu(this);
    static const std::pair<const char*, uint32_t> items[] = {
        {"Notes", ID_MODE_NOTES}, {"Signs", ID_MODE_SIGNS}, {"Clefs", ID_MODE_CLEFS}, {"Pausas", ID_MODE_PAUSAS}};
    for (const auto& [text, id] : items) {
        QAction* item = m_pModeMenu->addAction(QString::fromLatin1(text));
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
    }

    m_wndGlyphBar = new CPaletteBar(kCell, this);
    m_wndGlyphBar->setObjectName(QStringLiteral("glyphBar"));
    // 74 - 1 = 73 pixels of width hold three cells of 24 (72).
    m_wndGlyphBar->setGeometry(1, 22, width() - 1, 5 * kCell.height());
    // At the preview's bottom less 60, so the bottom row stays clear of the bar's edge.
    m_wndModifierBar = new CPaletteBar(kCell, this);
    m_wndModifierBar->setObjectName(QStringLiteral("modifierBar"));
    m_wndModifierBar->setGeometry(1, kPlace.height() - 60, width() - 1, 48);

    // Both bars must exist by now: SetInputMode empties and refills them.
    SetInputMode(INPUT_NOTES);
    // Qt hides a widget when it changes parent, so it is shown again here.
    show();
    return true;
}

uint32_t CBtnWnd::GetActiveModifiers() const
{
    // The stored bits are masked, not cleared: they count again once a glyph that takes marks is
    // chosen in the same mode.
    return TakesModifiers(m_nGlyph) ? m_dwModifiers : 0;
}

void CBtnWnd::SetInputMode(int mode)
{
    // The mode indexes g_InputModes, so -1 becomes 0 and INPUT_MODE_COUNT becomes the last mode.
    mode = std::clamp(mode, 0, INPUT_MODE_COUNT - 1);
    m_nInputMode = mode;
    const tagPaletteDef& row = g_InputModes[mode];
    m_wndModeBar->setIcon(ModeIcon(mode));
    m_wndModeBar->setText(QString::fromLatin1(row.label));
    m_wndModeBar->setToolTip(QString::fromLatin1(row.label));

    while (m_wndGlyphBar->ButtonCount() != 0)
        m_wndGlyphBar->DeleteButton(0);
    while (m_wndModifierBar->ButtonCount() != 0)
        m_wndModifierBar->DeleteButton(0);
    // The group owns the glyph actions, so those still alive go with it. The delete is immediate:
    // SetInputMode must not run from a glyph action's own handler. The mode menu's items belong to
    // the menu and outlive the rebuild.
    delete m_pGlyphGroup;
    m_pGlyphGroup = new QActionGroup(this);
    m_pGlyphGroup->setExclusive(true);
    // The new modifier buttons start unchecked, so the bits start at 0 with them.
    m_dwModifiers = 0;

    const std::vector<const tagNoteCharacter*> rows = PaletteCharacters(mode);
    AddGlyphButtons(rows);
    if (EntersNotes(mode))
        AddModifierButtons();
    // A mode without characters falls back to the punctum. m_nInputMode is already the new mode
    // here, which SelectGlyph needs to decide whether to update m_nNoteGlyph.
    SelectGlyph(rows.empty() ? GLYPH_PUNCTUM : rows.front()->glyph);
    emit selectionChanged();
}

void CBtnWnd::AddGlyphButtons(const std::vector<const tagNoteCharacter*>& rows)
{
    for (const tagNoteCharacter* row : rows) {
        // An action whose parent is a QActionGroup joins that group by itself, which makes these
        // radio buttons.
        auto* action = new QAction(GlyphIcon(row->glyph), QString::fromLatin1(row->button.tooltip), m_pGlyphGroup);
        action->setToolTip(action->text());
        action->setCheckable(true);
        action->setChecked(row == rows.front());
        const uint32_t id = GlyphCommand(row->glyph);
        // SelectGlyph finds the button to check by this id.
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_wndGlyphBar->addAction(action);
    }
}

void CBtnWnd::AddModifierButtons()
{
    for (const tagPaletteDef& row : g_ModifierButtons) {
        // The parent is the bar, not a group, so several modifiers can be checked at once.
        auto* action = new QAction(ModifierIcon(row.dwFlag), QString::fromLatin1(row.label), m_wndModifierBar);
        action->setToolTip(action->text());
        action->setCheckable(true);
        action->setData(row.nID);
        action->setProperty("flag", row.dwFlag);
        connect(action, &QAction::triggered, this, [this, id = row.nID] { OnCommand(id); });
        m_wndModifierBar->addAction(action);
    }
}

void CBtnWnd::SelectGlyph(int glyph)
{
    m_nGlyph = glyph;
    // Choosing a glyph in a mode that enters no notes, such as a clef, leaves the last note glyph
    // as it was.
    if (EntersNotes(m_nInputMode))
        m_nNoteGlyph = glyph;
    const bool marks = TakesModifiers(glyph);
    for (QAction* action : m_wndModifierBar->actions())
        action->setVisible(marks);
    // Keeps the radio group on the glyph when it is chosen from outside the palette.
    for (QAction* action : m_wndGlyphBar->actions())
        if (action->data().toUInt() == GlyphCommand(static_cast<char>(glyph)))
            action->setChecked(true);
    emit selectionChanged();
}

void CBtnWnd::OnModifierToggled()
{
    // The bits follow the checked buttons, whichever one was pressed.
    m_dwModifiers = 0;
    for (QAction* action : m_wndModifierBar->actions())
        if (action->isChecked())
            m_dwModifiers |= action->property("flag").toUInt();
    emit selectionChanged();
}

void CBtnWnd::OnCommand(uint32_t id)
{
    if (const tagNoteCharacter* row = CharacterOfCommand(id)) {
        SelectGlyph(row->glyph);
        return;
    }
    for (const tagPaletteDef& row : g_ModifierButtons) {
        if (row.nID == id) {
            // Qt flips a checkable action before it emits triggered, so the new state is already
            // there to read. Calling OnCommand directly with a modifier's id flips nothing; it
            // only gathers the bits again.
            OnModifierToggled();
            return;
        }
    }
    switch (id) {
    case ID_MODE_NOTES:
        SetInputMode(INPUT_NOTES);
        break;
    case ID_MODE_CLEFS:
        SetInputMode(INPUT_CLEFS);
        break;
    case ID_MODE_PAUSAS:
        SetInputMode(INPUT_PAUSAS);
        break;
    case ID_MODE_SIGNS:
        SetInputMode(INPUT_SIGNS);
        break;
    default:
        break;
    }
}

void CBtnWnd::ShowModeMenu()
{
    m_wndModeBar->setDown(true);
    // exec blocks until the menu closes, which keeps the button drawn as pressed meanwhile; 22 is
    // the button's height.
    m_pModeMenu->exec(mapToGlobal(QPoint(0, 22)));
    m_wndModeBar->setDown(false);
}
