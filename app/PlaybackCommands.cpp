/*
 * Plays, stops and exports the active chant, and sets how it sounds. The command table and a key
 * filter on the active view both lead to OnPlay, which cuts the wanted records out of the whole
 * performance and hands them to the player. The player's signals come back to mark the sounding
 * note and, at the end, to clear what OnPlay set up. The playing view is remembered apart from the
 * active one, because the user may switch windows while a chant sounds.
 */
#include "PlaybackCommands.h"

#include "CommandIds.h"
#include "DocManager.h"
#include "ChantMidiFile.h"
#include "MidiOutput.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "Performance.h"
#include "PlaybackDialog.h"
#include "SvgIcon.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace neumora {

namespace {

// The records to play, [first, end): the selection when there is one, else from the insertion
// point to the end; from the start when the insertion point is at the end of the chant.
std::pair<int, int> PlaybackRange(const CNMAView* view, const CNotation& notation)
{
    const int count = notation.m_nCount;
    if (!view)
        return {0, count};
    const CChantEditor& editor = view->Editor();
    if (editor.m_bSelection && !editor.m_lstSelection.isEmpty()) {
        const int first = notation.IndexFromX(editor.m_lstSelection.front().rect.left);
        const int last = notation.IndexFromX(editor.m_lstSelection.back().rect.left);
        // The end is exclusive: a selection of records 2 to 4 gives {2, 5}.
        return {first, last + 1};
    }
    const int first = notation.IndexFromX(editor.m_nInsertPos);
    // With 10 records, an insertion point at record 3 gives {3, 10}; one at 10, or one where no
    // record is found, gives {0, 10}.
    return {first >= 0 && first < count ? first : 0, count};
}

} // namespace

CPlaybackCommands::CPlaybackCommands(QWidget* window, CDocManager& docs, std::function<void(const QString&)> showStatus)
    : CActiveViewCommands(window)
    , m_docs(docs)
    , m_showStatus(std::move(showStatus))
    , m_playIcon(SvgIcon(QStringLiteral("media-playback-start")))
    , m_stopIcon(SvgIcon(QStringLiteral("media-playback-stop")))
{
    CCommandTable& t = m_commandTable;
    t.Add(ID_VIEW_PLAY, this, &CPlaybackCommands::OnPlay, &CPlaybackCommands::OnUpdatePlay);
    t.Add(ID_VIEW_PLAYBACK, this, &CPlaybackCommands::OnPlaybackSettings);
    t.Add(ID_FILE_EXPORT_MIDI, this, &CPlaybackCommands::OnExportMidi, &CPlaybackCommands::OnUpdateWithDocument);
    connect(&m_player, &CChantPlayer::noteStarted, this, &CPlaybackCommands::OnNoteStarted);
    connect(&m_player, &CChantPlayer::finished, this, &CPlaybackCommands::OnFinished);
}

CPlaybackCommands::~CPlaybackCommands()
{
    // The player's finished() must not reach a half-destroyed object.
    m_player.disconnect(this);
}

void CPlaybackCommands::SetActive(CNMAView* view, CNMADoc* doc)
{
    // The filter comes off while ActiveView() still names the former view; afterwards its keys
    // would have no business here.
    if (CNMAView* was = ActiveView())
        was->removeEventFilter(this);
    CActiveViewCommands::SetActive(view, doc);
    if (view)
        view->installEventFilter(this);
}

void CPlaybackCommands::OnUpdatePlay(QAction* action)
{
    const bool playing = m_player.IsPlaying();
    // Stays enabled during playback even with no document active, so that the sound can be
    // stopped.
    action->setEnabled(playing || ActiveDocument() != nullptr);
    action->setChecked(playing);
    // Set only when it changes: a new icon repaints the button.
    if (m_iconShown != playing) {
        // Empty before the first call, which differs from either state, so the first refresh sets
        // an icon.
        m_iconShown = playing;
        action->setIcon(playing ? m_stopIcon : m_playIcon);
    }
}

void CPlaybackCommands::OnPlay()
{
    if (m_player.IsPlaying()) {
        Stop();
        return;
    }
    CNMADoc* doc = ActiveDocument();
    if (!doc)
        return;
    // Loaded afresh for each start, so changed settings apply from the next Play.
    const tagPlaybackSettings settings = tagPlaybackSettings::Load();
    const auto [first, end] = PlaybackRange(ActiveView(), doc->m_notation);
    const CPerformance perf = CPerformance::FromNotation(doc->m_notation, settings.pitch).Slice(first, end);
    QString error;
    if (!m_player.Play(perf, settings, &error)) {
        // Nothing about a playing view has been recorded yet, so there is nothing to undo.
        m_showStatus(error);
        return;
    }
    // A chant that is edited, or whose window closes, stops sounding.
    m_playingView = ActiveView();
    m_playingConnections = {connect(ActiveView(), &QObject::destroyed, this,
                                    [this] {
                                        // When destroyed is emitted the view part of the object is
                                        // already gone; cleared first, the pointer cannot lead
                                        // OnFinished to it.
                                        m_playingView = nullptr;
                                        Stop();
                                    }),
                            connect(doc, &CNMADoc::notationChanged, this, &CPlaybackCommands::Stop)};
    emit m_commandTable.stateChanged();
}

void CPlaybackCommands::Stop()
{
    // Only tells the player; the mark and the connections are taken down in OnFinished, on the
    // player's finished signal.
    m_player.Stop();
}

void CPlaybackCommands::OnNoteStarted(int record)
{
    if (auto* view = qobject_cast<CNMAView*>(m_playingView.data()))
        view->SetPlayingNote(record);
}

void CPlaybackCommands::OnFinished()
{
    // The exchange empties the list, so a second call finds nothing to disconnect.
    for (const auto& c : std::exchange(m_playingConnections, {}))
        disconnect(c);
    // A null pointer, after the view was destroyed, casts to null and is skipped.
    if (auto* view = qobject_cast<CNMAView*>(m_playingView.data()))
        view->SetPlayingNote(-1);
    m_playingView = nullptr;
    // Later: playback may end inside a window's destruction, while the router still lists it.
    QMetaObject::invokeMethod(&m_commandTable, &CCommandTable::stateChanged, Qt::QueuedConnection);
}

bool CPlaybackCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ActiveView() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held Space toggles once; its repeats, and Space with a modifier, go on to the view.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
            OnPlay();
            return true;
        }
        // Esc is taken only while a chant sounds; otherwise the view gets it.
        if (key->key() == Qt::Key_Escape && m_player.IsPlaying()) {
            Stop();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CPlaybackCommands::OnPlaybackSettings()
{
    CPlaybackDialog dialog(tagPlaybackSettings::Load(), CMidiOutput::Ports(), Window());
    if (dialog.exec() == QDialog::Accepted)
        dialog.Settings().Save();
}

void CPlaybackCommands::OnExportMidi()
{
    const CNMADoc* doc = ActiveDocument();
    if (!doc)
        return;
    QString path = QFileDialog::getSaveFileName(Window(), QStringLiteral("Export MIDI"),
        m_docs.ProposedPath(doc, QStringLiteral("mid")), QStringLiteral("MIDI Files (*.mid)"));
    if (path.isEmpty())
        return;
    CDocManager::RememberFolder(path);
    // "Kyrie" becomes "Kyrie.mid"; a name typed with some suffix keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mid");
    QString error;
    if (!WriteChantMidi(doc->m_notation, tagPlaybackSettings::Load(), path, &error))
        QMessageBox::warning(Window(), QStringLiteral("Export MIDI"),
                             QStringLiteral("The MIDI file %1 cannot be written: %2").arg(QFileInfo(path).fileName(), error));
}

} // namespace neumora
