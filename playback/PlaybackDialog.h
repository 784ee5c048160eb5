#pragma once
// The "Playback" dialog: transposition, tempo, voice and output of the chant's playback.
#include "PlaybackSettings.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

class CPlaybackDialog : public QDialog
{
    Q_OBJECT

public:
    // ports: the MIDI output ports to offer besides the built-in synthesizer.
    CPlaybackDialog(const tagPlaybackSettings& settings, const QStringList& ports, QWidget* parent = nullptr);

    tagPlaybackSettings Settings() const;

    QSpinBox* PitchBox() const { return m_pPitch; }
    QSpinBox* TempoBox() const { return m_pTempo; }
    QComboBox* VoiceBox() const { return m_pVoice; }
    QComboBox* OutputBox() const { return m_pOutput; }

private:
    QSpinBox* m_pPitch;
    QSpinBox* m_pTempo;
    QComboBox* m_pVoice;
    QComboBox* m_pOutput;
};
