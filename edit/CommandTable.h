// The commands a window carries out, as a table of rows: the command, its handler and, where the
// command is not always available, an update handler that enables, checks or relabels its action.
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;

class CCommandTable : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using Update = std::function<void(QAction*)>;
    struct Entry {
        int id;
        Handler handler;
        Update update; // empty: the command is enabled whenever the target is asked
    };

    explicit CCommandTable(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // A later row for the same command replaces the earlier one.
    void Add(int id, Handler handler, Update update = {});
    // A row of member functions: t.Add(ID_EDIT_COPY, this, &CView::OnEditCopy, &CView::OnUpdateEditCopy).
    // The update rule may be one of a base class of the target.
    template <class T, class U = T>
    void Add(int id, T* target, void (T::*handler)(), void (U::*update)(QAction*) = nullptr)
    {
        Add(id, [target, handler] { (target->*handler)(); },
            update ? Update([target, update](QAction* a) { (target->*update)(a); }) : Update());
    }

    const Entry* Find(int id) const;
    QList<int> Ids() const;

signals:
    // The target's command states changed (a new selection, say): refresh them soon.
    void stateChanged();
    // The target is about to show its commands' states itself (a context menu): refresh them now.
    void statesWanted();

private:
    QList<Entry> m_entries;
};

// A window or helper that carries out commands for the active chant window.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    virtual CCommandTable& CommandTable() = 0;
};
