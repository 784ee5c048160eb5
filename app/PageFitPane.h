// The status bar's panes of the active chant's pages: how many of its notes do not fit (hidden while
// the pages hold them all, as they do unless a page cannot take one staff line), and "Page 2 of 3"
// for the page of the insertion point.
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

class CPagePane : public QLabel {
    Q_OBJECT
public:
    explicit CPagePane(QStatusBar* bar);

    // As CPageFitPane::Follow; no view, no text.
    void Follow(CNMAView* view);

private:
    QMetaObject::Connection m_link;
};

} // namespace neumora
