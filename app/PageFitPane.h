// The status bar's pane that says how many notes of the active chant do not fit on its page; hidden
// while the page holds them all.
#pragma once

#include <QLabel>

class CNMAView;
class QStatusBar;

namespace neumora {

class CPageFitPane : public QLabel {
    Q_OBJECT
public:
    explicit CPageFitPane(QStatusBar* bar);

    // The view of the active chant window, or none; the pane follows its edits from now on.
    void Follow(CNMAView* view);
    void Show(const QString& text);

private:
    QMetaObject::Connection m_link;
};

} // namespace neumora
