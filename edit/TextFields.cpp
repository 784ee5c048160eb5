#include "TextFields.h"

#include "DeviceContext.h"
#include "DocumentEdits.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <algorithm>

CTextFields::CTextFields(CNMAView& view) : m_view(view) {}

CTextFields::~CTextFields()
{
    // At once, not deferred: the editors were given a pointer to this object and must not outlive
    // it.
    DestroyAll(true);
}

CMetaEdit* CTextFields::Create(int nLine, TextElement element)
{
    const CChantPage& page = m_view.Page();
    unsigned dwStyle = 0;
    if (element == TEXT_MODE)
        dwStyle = ES_RIGHT;
    else if (element == TEXT_INITIAL)
        dwStyle = ES_RIGHT | ES_UPPERCASE;
    else if (element == TEXT_LYRIC)
        dwStyle = ES_AUTOHSCROLL;
    auto* pEdit = new CMetaEdit;
    pEdit->CreateInView(dwStyle, page.TextArea(nLine, element), this, IDC_METAEDIT);
    pEdit->SetFonts(page.ScreenFont(element), page.LayoutFont(element), false);
    if (element == TEXT_MODE)
        pEdit->SetRoomRight(CChantPage::kModeRoom);
    // A lyric line that comes back after the chant grew again shows the lyric it had, rather than
    // the placeholder that the next commit would store over it.
    pEdit->SetText(page.LineText(nLine, element));
    // Cut and Copy follow the editor's selected text.
    QObject::connect(pEdit, &QLineEdit::selectionChanged, &m_view.CommandTable(), &CCommandTable::stateChanged);
    return pEdit;
}

void CTextFields::DestroyDownTo(int nKeep, bool bNow)
{
    while (m_nLines > nKeep) {
        --m_nLines;
        for (CMetaEdit*& pEdit : m_edits[m_nLines]) {
            if (!pEdit)
                continue;
            // A line can go while one of its editors is still handling a change of its own.
            pEdit->hide();
            if (bNow)
                delete pEdit;
            else
                pEdit->deleteLater();
            pEdit = nullptr;
        }
    }
    m_edits.resize(size_t(m_nLines));
}

void CTextFields::SyncLines()
{
    const CChantPage& page = m_view.Page();
    // A kept line whose texts moved (its lyric band went down for low notes, or back, and every line
    // after it with it) keeps its editors, moved to where the texts now are: a low note typed near
    // the top would otherwise make every editor of the chant anew at each key.
    const int nKeep = std::min(page.m_nLines, m_nLines);
    for (int nLine = 0; nLine < nKeep; ++nLine)
        for (TextElement e : {TEXT_TITLE, TEXT_MODE, TEXT_INITIAL, TEXT_LYRIC})
            if (CMetaEdit* pEdit = m_edits[size_t(nLine)][e])
                if (const tagRect area = page.TextArea(nLine, e); pEdit->GetLogicalRect() != area)
                    pEdit->MoveLogicalRect(area);
    DestroyDownTo(nKeep, false);
    m_edits.resize(size_t(std::max(page.m_nLines, m_nLines)));
    for (; m_nLines < page.m_nLines; ++m_nLines) {
        const unsigned nTexts = page.m_lines[m_nLines].nTexts;
        for (TextElement e : {TEXT_TITLE, TEXT_MODE, TEXT_INITIAL, TEXT_LYRIC})
            m_edits[m_nLines][e] = (nTexts & neumora::TextBit(e)) ? Create(m_nLines, e) : nullptr;
    }
}

void CTextFields::DestroyAll(bool bNow)
{
    DestroyDownTo(0, bNow);
}

CMetaEdit* CTextFields::Edit(int nLine, TextElement element) const
{
    return nLine >= 0 && nLine < m_nLines ? m_edits[nLine][element] : nullptr;
}

template <typename F> void CTextFields::ForEach(F f) const
{
    // In the order the page draws its texts: title, initial, mode, lyric.
    for (int i = 0; i < m_nLines; ++i)
        for (TextElement e : {TEXT_TITLE, TEXT_INITIAL, TEXT_MODE, TEXT_LYRIC})
            if (CMetaEdit* pEdit = m_edits[i][e])
                f(pEdit, i, e);
}

void CTextFields::ShowAll(bool bShow)
{
    // A staff line past the last one with notes is there for the insertion point only: no words to
    // put under it, so its lyric editor stays out of sight until notes reach it.
    const int nShown = m_view.Page().LinesShown();
    ForEach([bShow, nShown](CMetaEdit* pEdit, int nLine, TextElement element) {
        const bool bVisible = bShow && (element != TEXT_LYRIC || nLine < nShown);
        if (pEdit->isVisibleTo(pEdit->parentWidget()) != bVisible)
            pEdit->setVisible(bVisible);
    });
}

void CTextFields::PlaceAll(CDeviceContext& dc)
{
    ForEach([&dc](CMetaEdit* pEdit, int, TextElement) { pEdit->Reposition(dc); });
}

void CTextFields::DistributeLyrics()
{
    const CNMADoc& doc = *m_view.GetDocument();
    if (!doc.m_settings.m_bShowLyrics)
        return;
    for (int i = 0; i < m_nLines; ++i) {
        const auto strLine = CChantPage::LyricLine(doc.m_notation.m_strLyrics, i);
        if (!strLine)
            break; // later lines keep the text they were made with
        if (CMetaEdit* pEdit = m_edits[i][TEXT_LYRIC])
            pEdit->SetText(*strLine);
    }
}

void CTextFields::ReloadTexts()
{
    const CChantPage& page = m_view.Page();
    ForEach([&page](CMetaEdit* pEdit, int nLine, TextElement element) {
        const QString strText = page.LineText(nLine, element);
        // Equal text is left alone, so that the caret and selection of an editor in use survive a
        // reload.
        if (pEdit->GetText() == strText)
            return;
        const int nCaret = pEdit->cursorPosition();
        pEdit->SetText(strText);
        // The new text may be shorter: a caret at 12 goes to 8 when only 8 characters remain.
        if (pEdit->hasFocus())
            pEdit->setCursorPosition(std::min(nCaret, int(pEdit->GetText().size())));
    });
}

void CTextFields::CommitTextFields()
{
    CNMADoc& doc = *m_view.GetDocument();
    CNotation& notation = doc.m_notation;
    const tagChantTexts strOld = notation.ChantTexts();
    ForEach([&notation](CMetaEdit* pEdit, int nLine, TextElement element) {
        if (!pEdit->HasChangeToCommit())
            return;
        switch (element) {
        case TEXT_TITLE: notation.m_strTitle = pEdit->GetText(); break;
        case TEXT_MODE: notation.m_strMode = pEdit->GetText(); break;
        case TEXT_INITIAL: notation.m_strInitial = pEdit->GetText(); break;
        case TEXT_LYRIC:
            notation.m_strLyrics = CChantPage::WithLyricLine(notation.m_strLyrics, nLine, pEdit->GetText());
            break;
        }
    });
    doc.NotationChanged();
    // Typing outside any edit of the notes is an undo step of its own.
    CEditScope::CommitTexts(&doc, &m_view.Editor(), strOld, &m_view.Page());
}

QWidget* CTextFields::EditorParent()
{
    return m_view.viewport();
}

std::unique_ptr<CDeviceContext> CTextFields::GetPreparedDC()
{
    return m_view.GetPreparedDC();
}

tagZoomValues CTextFields::ZoomValues() const
{
    const CChantPage& page = m_view.Page();
    return {page.m_nZoomNumX, page.m_nZoomNumY, page.m_nZoomDenX, page.m_nZoomDenY};
}
