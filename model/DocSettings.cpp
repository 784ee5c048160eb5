/*
 * Writes a chant's page and typography settings to an archive and reads them back. Neither method
 * stores field names or a count of fields, so both must visit the same fields in the same order
 * and widths; a field added or moved in one alone shifts every later value.
 */
#include "DocSettings.h"

#include "Archive.h"

#include <initializer_list>

void tagDocSettings::StoreSettings(CArchive& ar) const
{
    ar.WriteInt32(m_nPageWidth);
    ar.WriteInt32(m_nPageHeight);
    // Paper size and orientation take 16 bits each, unlike the 32-bit numbers around them.
    ar.WriteInt16(m_nPaperSize);
    ar.WriteInt16(m_nOrientation);
    for (const int v : {m_rcMargins.left, m_rcMargins.top, m_rcMargins.right, m_rcMargins.bottom})
        ar.WriteInt32(v);
    for (const QString* face : {&m_strNoteFace, &m_strTitleFace, &m_strLyricsFace, &m_strInitialFace, &m_strModeFace})
        ar.WriteString(*face);
    for (const int v : {m_nNoteSize, m_nTitleSize, m_nLyricsSize, m_nInitialSize, m_nModeSize, m_bShowTitle,
             m_bShowMode, m_bShowInitial, m_bShowLyrics})
        ar.WriteInt32(v);
}

void tagDocSettings::LoadSettings(CArchive& ar)
{
    m_nPageWidth = ar.ReadInt32();
    m_nPageHeight = ar.ReadInt32();
    m_nPaperSize = ar.ReadInt16();
    m_nOrientation = ar.ReadInt16();
    // Pointers let the loop assign to the members themselves, not to copies.
    for (int* v : {&m_rcMargins.left, &m_rcMargins.top, &m_rcMargins.right, &m_rcMargins.bottom})
        *v = ar.ReadInt32();
    for (QString* face : {&m_strNoteFace, &m_strTitleFace, &m_strLyricsFace, &m_strInitialFace, &m_strModeFace})
        *face = ar.ReadString();
    for (int* v : {&m_nNoteSize, &m_nTitleSize, &m_nLyricsSize, &m_nInitialSize, &m_nModeSize, &m_bShowTitle,
             &m_bShowMode, &m_bShowInitial, &m_bShowLyrics})
        *v = ar.ReadInt32();
}
