// The user guide: HTML pages shipped with the program, shown in a window of the program's own, so
// that help works on every machine, with or without a web browser.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace neumora {

// The guide beside the program (build tree) or in the installed data folder; empty when missing.
QString FindUserGuide();

// The help window: the guide with its pictures and links, Back, Forward and Contents.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(const QString& guide, QWidget* parent = nullptr);
    // Shows the topic (an anchor of the guide; empty: its beginning).
    void ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return m_browser; }

private:
    QString m_guide;
    QTextBrowser* m_browser;
};

// Brings up the help window of the main window at the topic, making it on first use, or tells
// the user that the guide is not installed.
void ShowUserGuide(QWidget* mainWindow, const QString& topic = {});

} // namespace neumora
