/*
 * Keeps the window activation's view and document for the commands; the view is stored as a plain
 * QObject, so ActiveView casts it back and yields null when the cast fails.
 */
#include "ActiveViewCommands.h"

#include "NMADoc.h"
#include "NMAView.h"

#include <QAction>

CActiveViewCommands::CActiveViewCommands(QWidget* window)
    : QObject(window)
    , m_window(window)
{
}

void CActiveViewCommands::SetActive(CNMAView* view, CNMADoc* doc)
{
    m_view = view;
    m_doc = doc;
}

CNMAView* CActiveViewCommands::ActiveView() const
{
    return qobject_cast<CNMAView*>(m_view.data());
}

CNMADoc* CActiveViewCommands::ActiveDocument() const
{
    return m_doc;
}

void CActiveViewCommands::OnUpdateWithDocument(QAction* action)
{
    action->setEnabled(m_doc != nullptr);
}
