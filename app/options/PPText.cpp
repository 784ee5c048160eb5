/*
 * Edits a copy of the document's settings: ticks and chosen fonts go into m_settings at once, but
 * reach the document only when the sheet's caller copies it back. The four text elements share
 * their code through Element, whose member pointers say which show flag, face and size belong to a
 * check box and its button. The note font has its own handler, since only its size can change.
 * m_settings must be filled before OnInitDialog, which sets the boxes and then the buttons from
 * it.
 */
#include "PPText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace neumora {

CPPText::CPPText(QWidget* parent)
    : QWidget(parent)
    , m_pNoteFont(new QPushButton(QStringLiteral("Note Font"), this))
    , m_pKeepUnderNotes(new QCheckBox(QStringLiteral("Keep lyrics under their notes"), this))
    , m_title{new QCheckBox(QStringLiteral("Title"), this), new QPushButton(QStringLiteral("Title Font"), this),
          "Title", &tagDocSettings::m_bShowTitle, &tagDocSettings::m_strTitleFace, &tagDocSettings::m_nTitleSize}
    , m_mode{new QCheckBox(QStringLiteral("Mode"), this), new QPushButton(QStringLiteral("Mode Font"), this), "Mode",
          &tagDocSettings::m_bShowMode, &tagDocSettings::m_strModeFace, &tagDocSettings::m_nModeSize}
    , m_lyrics{new QCheckBox(QStringLiteral("Lyrics"), this), new QPushButton(QStringLiteral("Lyrics Font"), this),
          "Lyrics", &tagDocSettings::m_bShowLyrics, &tagDocSettings::m_strLyricsFace, &tagDocSettings::m_nLyricsSize}
    , m_initial{new QCheckBox(QStringLiteral("Initial Letter"), this),
          new QPushButton(QStringLiteral("Initial Letter Font"), this), "Initial Letter", &tagDocSettings::m_bShowInitial,
          &tagDocSettings::m_strInitialFace, &tagDocSettings::m_nInitialSize}
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pNoteFont, 0, 1);
    int row = 1;
    // The lambdas keep e by value, a pointer to a member of this page, so it outlives the loop and
    // lasts as long as the connections.
    for (Element* e : {&m_title, &m_mode, &m_lyrics, &m_initial}) {
        grid->addWidget(e->check, row, 0);
        grid->addWidget(e->button, row, 1);
        ++row;
        // Uses clicked, which setChecked does not emit, so OnInitDialog can fill the boxes without
        // running this handler. The flag is stored first because UpdateFontButtons reads
        // m_settings, not the boxes.
        connect(e->check, &QCheckBox::clicked, this, [this, e](bool ticked) {
            m_settings.*(e->show) = ticked;
            UpdateFontButtons();
        });
        connect(e->button, &QPushButton::clicked, this, [this, e] { OnFontButton(*e); });
    }
    // The four elements took rows 1 to 4, so this box goes in row 5 and the stretch below it in
    // row 6, which keeps the controls at the top.
    grid->addWidget(m_pKeepUnderNotes, row++, 0, 1, 3);
    m_pKeepUnderNotes->setObjectName(QStringLiteral("keepUnderNotes"));
    m_pKeepUnderNotes->setToolTip(QStringLiteral("After an edit of the notes, a new spacing, font or page, each syllable "
                                                 "starts under its note again"));
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    connect(m_pNoteFont, &QPushButton::clicked, this, &CPPText::OnNoteFont);
}

void CPPText::OnInitDialog()
{
    for (const Element* e : {&m_title, &m_mode, &m_lyrics, &m_initial})
        e->check->setChecked(m_settings.*(e->show) != 0);
    m_pKeepUnderNotes->setChecked(m_bKeepUnderNotes);
    UpdateFontButtons();
}

void CPPText::UpdateData()
{
    // The flags are ints: a nonzero value shows as ticked and comes back as 1. A disabled box is
    // read too, so Initial Letter keeps its choice while the lyrics are hidden.
    for (const Element* e : {&m_title, &m_mode, &m_lyrics, &m_initial})
        m_settings.*(e->show) = e->check->isChecked();
    m_bKeepUnderNotes = m_pKeepUnderNotes->isChecked();
}

void CPPText::UpdateFontButtons()
{
    m_title.button->setEnabled(m_settings.m_bShowTitle);
    m_mode.button->setEnabled(m_settings.m_bShowMode);
    m_lyrics.button->setEnabled(m_settings.m_bShowLyrics);
    // The page shows the initial letter only beside the lyrics.
    m_initial.check->setEnabled(m_settings.m_bShowLyrics);
    // Needs both flags: with lyrics off and the initial letter on, the button is disabled, and
    // ticking Lyrics makes it usable again without another tick on Initial Letter.
    m_initial.button->setEnabled(m_settings.m_bShowLyrics && m_settings.m_bShowInitial);
}

void CPPText::PrepareFontDialog(CNMAFontDialog& dialog, CNMAFontDialog::Template which, int size, const QString& face)
{
    dialog.SetTemplate(which);
    dialog.SetInitialFont(face, size);
}

// Serves all four elements through their member pointers. Cancel leaves face and size as they
// were; OK stores both, the size in tenths of a point, so 12 points is 120.
void CPPText::OnFontButton(const Element& element)
{
    CNMAFontDialog dialog(QString::fromUtf8(element.caption), window());
    PrepareFontDialog(dialog, CNMAFontDialog::FONTTEMP, m_settings.*(element.size), m_settings.*(element.face));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_settings.*(element.face) = dialog.GetFaceName();
    m_settings.*(element.size) = dialog.GetSize();
}

void CPPText::OnNoteFont()
{
    CNMAFontDialog dialog(QStringLiteral("Notes"), window());
    PrepareFontDialog(dialog, CNMAFontDialog::FONTTEMPPOINT, m_settings.m_nNoteSize, m_settings.m_strNoteFace);
    // Do clef, recitation note and punctum in the chant font.
    dialog.SetSampleText(QStringLiteral("BKMKMKMK"));
    // Only the size is taken back. The face was passed in for the dialog to open with, and
    // FONTTEMPPOINT offers no control to change it.
    if (dialog.exec() == QDialog::Accepted)
        m_settings.m_nNoteSize = dialog.GetSize();
}

} // namespace neumora
