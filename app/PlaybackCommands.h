#pragma once
// Hearing the active chant: Play / Stop (the toolbar button, Space in the view, Esc to stop),
// the playback settings and Export MIDI, for the main window's command router.
#include "ActiveViewCommands.h"
#include "ChantPlayer.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <optional>

class CNMADoc;
class QAction;
class QWidget;

namespace neumora {

class CDocManager;

class CPlaybackCommands : public CActiveViewCommands {
    Q_OBJECT
public:
    // showStatus puts a message in the main window's status bar; docs names the chant files.
    CPlaybackCommands(QWidget* window, CDocManager& docs, std::function<void(const QString&)> showStatus);
    ~CPlaybackCommands() override;

    void SetActive(CNMAView* view, CNMADoc* doc) override;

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
    void OnNoteStarted(int record);
    void OnFinished();

    CDocManager& m_docs;
    std::function<void(const QString&)> m_showStatus;
    CChantPlayer m_player;
    QPointer<QObject> m_playingView;   // the view that follows the sounding note
    // Made once: the toolbar asks at every refresh of the commands.
    QIcon m_playIcon;
    QIcon m_stopIcon;
    std::optional<bool> m_iconShown;
    QList<QMetaObject::Connection> m_playingConnections;
};

} // namespace neumora
