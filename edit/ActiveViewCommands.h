#pragma once
// The base of the command holders that act on the active chant window (Options, printing,
// playback): they hear which view and document became active and answer for the commands of their
// table while it is so. Both are held weakly: a window that closes, or is closing, leaves none.
#include "CommandTable.h"

#include <QObject>
#include <QPointer>

class CNMADoc;
class CNMAView;
class QAction;
class QWidget;

class CActiveViewCommands : public QObject, public ICommandTarget {
    Q_OBJECT
public:
    CCommandTable& CommandTable() override { return m_commandTable; }

    // The view and document of the window just activated, or none.
    virtual void SetActive(CNMAView* view, CNMADoc* doc);
    CNMAView* ActiveView() const;
    CNMADoc* ActiveDocument() const;

protected:
    // window: the frame the commands' dialogs belong to, and the holder's parent.
    explicit CActiveViewCommands(QWidget* window);
    QWidget* Window() const { return m_window; }
    // The update rule of the commands that need a chant but no view of it.
    void OnUpdateWithDocument(QAction* action);

    CCommandTable m_commandTable;

private:
    QWidget* m_window;
    // Asked during the view's own destruction too (an event filter), when it is a view no more.
    QPointer<QObject> m_view;
    QPointer<CNMADoc> m_doc;
};
