/*
 * Fills four controls from the given settings and reads them back in Settings(). Both lists keep
 * the stored value as item data beside the shown text, so selection and reading go by data, never
 * by the translated label. A stored voice or port missing from the lists gets its own entry, so
 * accepting the dialog unchanged does not replace it. Nothing is saved here.
 */
#include "PlaybackDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

CPlaybackDialog::CPlaybackDialog(const tagPlaybackSettings& settings, const QStringList& ports, QWidget* parent)
    : QDialog(parent)
    , m_pPitch(new QSpinBox(this))
    , m_pTempo(new QSpinBox(this))
    , m_pVoice(new QComboBox(this))
    , m_pOutput(new QComboBox(this))
{
    setWindowTitle(tr("Playback"));
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a negative
    // pitch to 0.
    m_pPitch->setRange(CPerformance::MIN_TRANSPOSE, CPerformance::MAX_TRANSPOSE);
    m_pPitch->setSuffix(tr(" semitones"));
    m_pPitch->setValue(settings.pitch);
    m_pPitch->setToolTip(tr("Moves the whole chant up or down to the choir's singing pitch; 0 sounds do as middle C."));
    m_pTempo->setRange(CPerformance::MIN_TEMPO, CPerformance::MAX_TEMPO);
    m_pTempo->setSuffix(tr(" beats a minute"));
    m_pTempo->setValue(settings.tempo);

    for (const tagPlaybackVoice& v : neumora::PlaybackVoices())
        m_pVoice->addItem(tr(v.name), v.program);
    // A voice set outside the dialog is kept, under its General MIDI number.
    if (m_pVoice->findData(settings.voice) < 0)
        m_pVoice->addItem(tr("General MIDI voice %1").arg(settings.voice + 1), settings.voice);
    // The search finds an entry, because a missing voice was just added: program 40, for instance,
    // appears as voice 41.
    m_pVoice->setCurrentIndex(m_pVoice->findData(settings.voice));

    m_pOutput->addItem(tr("Built-in synthesizer"), QString());
    for (const QString& port : ports)
        m_pOutput->addItem(port, port);
    // A port chosen earlier that is not connected now stays chosen, so it is used when it returns.
    if (!settings.output.isEmpty() && m_pOutput->findData(settings.output) < 0)
        m_pOutput->addItem(tr("%1 (not connected)").arg(settings.output), settings.output);
    // Index 0, the built-in synthesizer, is the fallback should the search give -1.
    m_pOutput->setCurrentIndex(std::max(0, m_pOutput->findData(settings.output)));

    auto* form = new QFormLayout(this);
    form->addRow(tr("&Pitch:"), m_pPitch);
    form->addRow(tr("&Tempo:"), m_pTempo);
    form->addRow(tr("&Voice:"), m_pVoice);
    form->addRow(tr("&Output:"), m_pOutput);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

tagPlaybackSettings CPlaybackDialog::Settings() const
{
    tagPlaybackSettings s;
    s.pitch = m_pPitch->value();
    s.tempo = m_pTempo->value();
    // The data, not the text: a disconnected port yields its plain name without the added "(not
    // connected)".
    s.voice = m_pVoice->currentData().toInt();
    s.output = m_pOutput->currentData().toString();
    return s;
}
