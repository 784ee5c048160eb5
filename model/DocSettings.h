#pragma once
// The page and typography settings of a chant: what Page Setup and the Options sheet change, what
// the chant stream stores ahead of the notes, what --info prints and what an undo step of those
// dialogs puts back. The document holds one (CNMADoc::m_settings); whoever takes the settings
// takes them whole, and compares them whole.
#include "Rect.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

class CArchive;

struct tagDocSettings {
    int m_nPageWidth = 850;    // hundredths of an inch
    int m_nPageHeight = 1100;
    qint16 m_nPaperSize = 18;  // printer paper-size code
    qint16 m_nOrientation = 1; // 1 portrait, 2 landscape
    tagRect m_rcMargins{100, 100, 100, 100};
    QString m_strNoteFace;
    QString m_strTitleFace;
    QString m_strLyricsFace;
    QString m_strInitialFace;
    QString m_strModeFace;
    int m_nNoteSize = 0;       // tenths of a point
    int m_nTitleSize = 0;
    int m_nLyricsSize = 0;
    int m_nInitialSize = 0;
    int m_nModeSize = 0;
    int m_bShowTitle = 0;
    int m_bShowMode = 0;
    int m_bShowInitial = 0;
    int m_bShowLyrics = 0;

    QSize PageSize() const { return {m_nPageWidth, m_nPageHeight}; }

    // In the chant stream's order, after its version.
    void StoreSettings(CArchive& ar) const;
    void LoadSettings(CArchive& ar);

    friend bool operator==(const tagDocSettings&, const tagDocSettings&) = default;
};
