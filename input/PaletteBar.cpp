/*
 * Keeps one tool button for each action of the widget and sets the visible ones out in a grid.
 * Qt's action events drive it: adding, removing or changing an action arrives in actionEvent,
 * which keeps the map from action to button in step and then calls Relayout. A resize lays the
 * grid out again too.
 */
#include "PaletteBar.h"

#include "PaletteIcons.h"

#include <QAction>
#include <QActionEvent>
#include <QToolButton>

CPaletteBar::CPaletteBar(QSize cellSize, QWidget* parent)
    : QWidget(parent), m_cell(cellSize)
{
}

// removeAction sends ActionRemoved at once, so the button is deleted while its action still
// exists; only then does the action go. An index out of range does nothing.
void CPaletteBar::DeleteButton(int index)
{
    const QList<QAction*> all = actions();
    if (index < 0 || index >= all.size())
        return;
    QAction* action = all[index];
    removeAction(action);
    delete action;
}

void CPaletteBar::actionEvent(QActionEvent* event)
{
    QAction* action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(kGlyphIconSize);
        // A whole cell, at least 24 pixels: a target a pointer finds at once.
        button->setFixedSize(m_cell.expandedTo(QSize(24, 24)));
        button->setFocusPolicy(Qt::NoFocus);
        m_buttons.insert(action, button);
        Relayout();
        break;
    }
    case QEvent::ActionRemoved:
        delete m_buttons.take(action);
        Relayout();
        break;
    case QEvent::ActionChanged:
        Relayout();
        break;
    default:
        break;
    }
    QWidget::actionEvent(event);
}

void CPaletteBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

// n counts visible buttons only: with 4 to a row, n = 5 lands in column 1 of row 1. The minimum of
// 1 avoids dividing by zero in a bar narrower than a cell.
void CPaletteBar::Relayout()
{
    // Hidden buttons take no cell, so the visible ones close up.
    const int perRow = std::max(1, width() / m_cell.width());
    int n = 0;
    for (QAction* action : actions()) {
        QToolButton* button = m_buttons.value(action);
        if (!button)
            continue;
        button->setVisible(action->isVisible());
        if (!action->isVisible())
            continue;
        button->move((n % perRow) * m_cell.width(), (n / perRow) * m_cell.height());
        ++n;
    }
}
