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
    m_nPageWidth = width;
    m_nPageHeight = height;
    return 1;
}

void CNMADoc::ShowAllTexts()
{
    m_bShowTitle = m_bShowMode = m_bShowInitial = m_bShowLyrics = 1;
}

void CNMADoc::SetFontDefaults()
{
    m_strNoteFace = QStringLiteral("QX Chant");
    m_strTitleFace = m_strLyricsFace = m_strInitialFace = m_strModeFace = QStringLiteral("Arial");
    m_nNoteSize = 300;
    m_nTitleSize = 160;
    m_nLyricsSize = 120;
    m_nInitialSize = 400;
    m_nModeSize = 100;
}

void CNMADoc::NotationChanged()
{
    m_notation.Layout();
    SetModifiedFlag(true);
    emit notationChanged();
}

void CNMADoc::InitEmbeddedPage()
{
    if (!m_bInitialised && m_bEmbedded) {
        SetPageSize(350, 500);
        m_rcMargins = tagRect{0, 0, 0, 0};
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

void CNMADoc::CopyContentFrom(const CNMADoc& other)
{
    m_notation = other.m_notation;
    m_lyricAnchors = other.m_lyricAnchors;
    SetSettings(other.Settings());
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
    StoreSettings(ar);
    m_notation.Store(ar);
}

bool CNMADoc::Load(CArchive& ar)
{
    m_bInitialised = 1;
    if (ar.ReadInt32() != kFormatVersion)
        return false;
    LoadSettings(ar);
    m_notation.Load(ar);
    return true;
}
