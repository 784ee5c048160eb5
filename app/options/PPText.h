#pragma once
// The "Text" page of the Options sheet: which texts the page shows, the five fonts, and whether the
// lyrics stay under their notes when the layout changes.
#include "DocSettings.h"
#include "NMAFontDialog.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace neumora {

class CPPText : public QWidget {
public:
    explicit CPPText(QWidget* parent = nullptr);

    // The document's settings, taken whole; the page changes the shown texts and their fonts.
    tagDocSettings m_settings;
    bool m_bKeepUnderNotes = false;

    // Shows the switches in the check boxes and enables the buttons that go with them.
    void OnInitDialog();
    // The check boxes back into the switches.
    void UpdateData();
    // A font button is usable only while its text is shown; the initial letter only with the lyrics.
    void UpdateFontButtons();
    void PrepareFontDialog(CNMAFontDialog& dialog, CNMAFontDialog::Template which, int size, const QString& face);

private:
    // A text element's check box, font button, dialog title and font members.
    struct Element {
        QCheckBox* check;
        QPushButton* button;
        const char* caption;
        int tagDocSettings::*show;
        QString tagDocSettings::*face;
        int tagDocSettings::*size;
    };
    void OnFontButton(const Element& element);
    void OnNoteFont();

    QPushButton* m_pNoteFont;
    QCheckBox* m_pKeepUnderNotes;
    Element m_title, m_mode, m_lyrics, m_initial;
};

} // namespace neumora
