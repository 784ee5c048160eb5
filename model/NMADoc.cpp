/*
 * Gives a new document its defaults, moves the chant through an archive and announces edits by
 * signals. Store and Load must keep one order: version, settings, notation. An edit changes
 * m_notation first and then calls NotationChanged, whereas Load and CopyContentFrom replace
 * content without setting the modified flag or emitting a signal.
 */
#include "NMADoc.h"

#include "Archive.h"


CNMADoc::CNMADoc(QObject* parent) : QObject(parent)
{
    ShowAllTexts();
    SetFontDefaults();
    m_notation.SetDefaults();
    // A new chant keeps its lyrics under their notes; a file read says for itself.
    m_lyricAnchors.m_bKeepUnderNotes = true;
}

int CNMADoc::SetPageSize(int width, int height)
{
    m_settings.m_nPageWidth = width;
    m_settings.m_nPageHeight = height;
    return 1;
}

void CNMADoc::ShowAllTexts()
{
    tagDocSettings& s = m_settings;
    s.m_bShowTitle = s.m_bShowMode = s.m_bShowInitial = s.m_bShowLyrics = 1;
}

void CNMADoc::SetFontDefaults()
{
    tagDocSettings& s = m_settings;
    s.m_strNoteFace = QStringLiteral("QX Chant");
    s.m_strTitleFace = s.m_strLyricsFace = s.m_strInitialFace = s.m_strModeFace = QStringLiteral("Arial");
    s.m_nNoteSize = 300;
    s.m_nTitleSize = 160;
    s.m_nLyricsSize = 120;
    s.m_nInitialSize = 400;
    s.m_nModeSize = 100;
}

void CNMADoc::NotationChanged()
{
    // Layout runs before either signal, so listeners read the new boxes; modifiedChanged comes
    // only if the flag was clear, notationChanged on every call.
    m_notation.Layout();
    SetModifiedFlag(true);
    emit notationChanged();
}

void CNMADoc::InitEmbeddedPage()
{
    if (!m_bInitialised && m_bEmbedded) {
        SetPageSize(350, 500);
        m_settings.m_rcMargins = tagRect{0, 0, 0, 0};
        emit hideMainWindowRequested();
    }
    m_bInitialised = 1;
}

void CNMADoc::SetModifiedFlag(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}

void CNMADoc::AddView(QObject* view)
{
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void CNMADoc::RemoveView(QObject* view)
{
    m_views.removeAll(view);
}

QObject* CNMADoc::GetFirstView() const
{
    // A destroyed view leaves a null QPointer in the list, which is passed over here.
    for (const QPointer<QObject>& view : m_views)
        if (view)
            return view;
    return nullptr;
}

void CNMADoc::SetEditHistory(QObject* history)
{
    Q_ASSERT(!m_pEditHistory);
    history->setParent(this);
    m_pEditHistory = history;
}

// The notes bring their laid-out boxes with them, so no Layout is needed; views, edit history and
// the embedded flag stay this document's own.
void CNMADoc::CopyContentFrom(const CNMADoc& other)
{
    m_notation = other.m_notation;
    m_lyricAnchors = other.m_lyricAnchors;
    m_settings = other.m_settings;
    m_gabcHeaders = other.m_gabcHeaders;
    m_bInitialised = other.m_bInitialised;
}

bool CNMADoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
        return true;
    }
    return Load(ar);
}

void CNMADoc::Store(CArchive& ar) const
{
    ar.WriteInt32(kFormatVersion);
    m_settings.StoreSettings(ar);
    m_notation.Store(ar);
}

bool CNMADoc::Load(CArchive& ar)
{
    // Set ahead of the version check, so InitEmbeddedPage leaves the page size alone even after a
    // refused stream.
    m_bInitialised = 1;
    if (ar.ReadInt32() != kFormatVersion)
        return false;
    m_settings.LoadSettings(ar);
    m_notation.Load(ar);
    return true;
}
