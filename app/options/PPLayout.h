#pragma once
// The "Note Spacing" page of the Options sheet: the spacing between notes, in notes.
#include <QAbstractSpinBox>
#include <QWidget>

#include <functional>

namespace neumora {

// An edit with up and down arrows attached to its right edge. The arrows keep no value of their
// own: each press is handed to the page, which decides what the edit then shows.
class CSpacingSpin : public QAbstractSpinBox {
public:
    explicit CSpacingSpin(QWidget* parent = nullptr);
    // Called with +1 for the up arrow, -1 for the down arrow.
    std::function<void(int delta)> onDelta;

    void stepBy(int steps) override;
    void SetText(const QString& text);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class CPPLayout : public QWidget {
public:
    explicit CPPLayout(QWidget* parent = nullptr);

    float m_fSpacing = 0; // in notes; one note is ten layout units

    // Shows m_fSpacing in the edit.
    void OnInitDialog();
    // Reads the edit back into m_fSpacing. A text that is not a number between 0 and 10 is refused
    // with a message, the focus back in the edit, and false.
    bool UpdateData();
    // The arrows step the member, not the text: a typed value is not seen by them.
    void OnDeltaposSpin(int delta);

    CSpacingSpin* SpacingEdit() const { return m_pSpin; }

private:
    CSpacingSpin* m_pSpin;
};

} // namespace neumora
