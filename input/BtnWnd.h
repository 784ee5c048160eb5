#pragma once
// The button window of the input bar: the mode button with its drop-down menu, the glyph
// palette (a radio group) and the modifier palette (toggles). It holds the input selection
// that a click on the preview staff, a typed note letter and a MIDI key enter.
#include <QWidget>

#include <cstdint>
#include <vector>

struct tagNoteCharacter;
class CInputNote;
class CPaletteBar;
class QActionGroup;
class QMenu;
class QToolButton;

class CBtnWnd : public QWidget {
    Q_OBJECT
public:
    // The window's place in its bar, right of the preview staff.
    static constexpr QRect kPlace{100, 0, 74, 195};

    explicit CBtnWnd(QWidget* parent = nullptr);

    // Makes the three palettes in their places, as a child of the bar's body, in mode 0.
    bool Create(CInputNote* ownerBar, QWidget* body);

    // The modifier bits, but only for the glyphs that take marks; 0 for any other glyph.
    uint32_t GetActiveModifiers() const;
    // Switches the mode: new palettes from the tables, modifiers cleared, the mode's first glyph.
    void SetInputMode(int mode);
    // Makes the glyph current; the modifier buttons show only for glyphs that take marks and
    // keep their checks meanwhile.
    void SelectGlyph(int glyph);
    // The commands of the palettes and of the mode menu (GlyphCommand(...), ID_MOD_..., ID_MODE_...).
    void OnCommand(uint32_t id);
    // Opens the mode menu below the mode button; the chosen item comes back as a command.
    void ShowModeMenu();

    int m_nGlyph = 'M';
    int m_nNoteGlyph = 'M'; // the glyph last chosen in the Notes or Signs palette
    uint32_t m_dwModifiers = 0;
    CInputNote* m_pOwnerBar = nullptr;
    int m_nInputMode = 0;

    QToolButton* m_wndModeBar = nullptr;
    CPaletteBar* m_wndGlyphBar = nullptr;
    CPaletteBar* m_wndModifierBar = nullptr;
    QMenu* m_pModeMenu = nullptr;

signals:
    // The mode, glyph or modifiers changed: the preview redraws.
    void selectionChanged();

private:
    void AddGlyphButtons(const std::vector<const tagNoteCharacter*>& rows);
    void AddModifierButtons();
    void OnModifierToggled();

    QActionGroup* m_pGlyphGroup = nullptr;
};
