#pragma once
// A main window as the frame of a chant view: a status bar, the command actions a test gives it and
// the input bar, if any, that its views announce themselves to.
#include "ViewHost.h"

#include <QAction>
#include <QMainWindow>
#include <QMap>
#include <QStatusBar>

namespace neumora::test {

class CTestViewHost : public QMainWindow, public IViewHost {
public:
    bool inPlace = false;
    CInputBarLink* bar = nullptr;
    QMap<int, QAction*> commands;

    bool IsInPlace() const override { return inPlace; }
    CInputBarLink* InputBar() override { return bar; }
    QAction* CommandAction(int id) override { return commands.value(id); }
    void ShowStatusMessage(const QString& text) override { statusBar()->showMessage(text); }
};

} // namespace neumora::test
