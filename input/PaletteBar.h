#pragma once
// A palette of picture buttons that wraps them into rows of equal cells, as a wrapping toolbar
// control does. Its buttons are its actions: adding, removing, hiding and checking an action adds,
// removes, hides and checks its button.
#include <QHash>
#include <QWidget>

class QToolButton;

class CPaletteBar : public QWidget {
    Q_OBJECT
public:
    // Cells of cellSize, as many to a row as fit the bar's width.
    explicit CPaletteBar(QSize cellSize, QWidget* parent = nullptr);

    int ButtonCount() const { return static_cast<int>(actions().size()); }
    // Removes the first button (its action goes with it).
    void DeleteButton(int index);
    QToolButton* Button(const QAction* action) const { return m_buttons.value(action); }

protected:
    void actionEvent(QActionEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    QSize m_cell;
    QHash<const QAction*, QToolButton*> m_buttons;
};
