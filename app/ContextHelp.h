// Shift+F1: the next click names the item it lands on (a menu, a menu item, a toolbar button, the
// page, the input bar), and the user guide opens at that item's topic. Escape leaves without help.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace neumora {

// The guide's topic for a command, or empty when the guide has none.
QString HelpTopicOfCommand(int id);
// The guide's topic for a point of a widget, from the item there up through its parents.
QString HelpTopicAt(QWidget* widget, const QPoint& pos);

class CContextHelp : public QObject {
    Q_OBJECT
public:
    explicit CContextHelp(QWidget* mainWindow);
    ~CContextHelp() override;

    void Start();
    bool IsActive() const { return m_bActive; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Stop();

    QPointer<QWidget> m_mainWindow;
    bool m_bActive = false;
};

} // namespace neumora
