#pragma once
// Hearing the active chant: Play / Stop (the toolbar button, Space in the view, Esc to stop),
// the playback settings and Export MIDI, for the main window's command router.
#include "ChantPlayer.h"
#include "CommandTable.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CNMADoc;
class QAction;
class QWidget;

namespace neumora {

class CDocManager;

class CPlaybackCommands : public QObject, public ICommandTarget {
    Q_OBJECT
public:
    // showStatus puts a message in the main window's status bar; docs names the chant files.
    CPlaybackCommands(QWidget* window, CDocManager& docs, std::function<void(const QString&)> showStatus);
    ~CPlaybackCommands() override;

    // The view and document of the window just activated, or none.
    void SetActive(QWidget* view, CNMADoc* doc);

    CCommandTable& CommandTable() override { return m_commandTable; }
    CChantPlayer& Player() { return m_player; }
    bool IsPlaying() const { return m_player.IsPlaying(); }

    void OnPlay();
    void OnExportMidi();
    void OnPlaybackSettings();
    void Stop();

protected:
    // Space and Esc reach the active view itself only when no text editor has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnUpdatePlay(QAction* action);
    void OnUpdateWithDocument(QAction* action);
    void OnNoteStarted(int record);
    void OnFinished();

    QWidget* m_window;
    CDocManager& m_docs;
    std::function<void(const QString&)> m_showStatus;
    CCommandTable m_commandTable;
    CChantPlayer m_player;
    QPointer<QWidget> m_view;
    QPointer<CNMADoc> m_doc;
    QPointer<QWidget> m_playingView;   // the view that follows the sounding note
    QList<QMetaObject::Connection> m_playingConnections;
};

} // namespace neumora
