#include "TextFields.h"

#include "DeviceContext.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"

CTextFields::CTextFields(CNMAView& view) : m_view(view) {}

void CTextFields::Install()
{
    CNMAView::SetTextControlsFactory(
        [](CNMAView& view) { return std::make_unique<CTextFields>(view); });
}

CMetaEdit* CTextFields::CreateControl(TextElement element, int nLine, const tagRect& rect,
                                      const QString& strText)
{
    unsigned dwStyle = 0;
    const CDcFont* pScreen = nullptr;
    const CDcFont* pLayout = nullptr;
    QString strInitial = strText;
    switch (element) {
    case TEXT_TITLE:
        pScreen = &m_view.m_fontTitleScreen;
        pLayout = &m_view.m_fontTitle;
        break;
    case TEXT_MODE:
        dwStyle = ES_RIGHT;
        pScreen = &m_view.m_fontModeScreen;
        pLayout = &m_view.m_fontMode;
        break;
    case TEXT_INITIAL:
        dwStyle = ES_RIGHT | ES_UPPERCASE;
        pScreen = &m_view.m_fontInitialScreen;
        pLayout = &m_view.m_fontInitial;
        break;
    case TEXT_LYRIC:
        pScreen = &m_view.m_fontLyricScreen;
        pLayout = &m_view.m_fontLyric;
        // A line that comes back after the chant grew again shows the lyric it had, rather than
        // the placeholder that the next commit would store over it.
        if (auto strStored = LyricLine(m_view.GetDocument()->m_notation.m_strLyrics, nLine))
            strInitial = *strStored;
        break;
    }
    auto* pEdit = new CMetaEdit;
    pEdit->CreateInView(dwStyle, rect, this, IDC_METAEDIT);
    pEdit->SetFonts(*pScreen, *pLayout, false);
    pEdit->SetText(strInitial);
    return pEdit;
}

void CTextFields::DestroyControl(CMetaEdit* pEdit)
{
    // A line can go while one of its editors is still handling a change of its own.
    pEdit->hide();
    pEdit->deleteLater();
}

void CTextFields::ShowControl(CMetaEdit* pEdit, bool bShow)
{
    if (pEdit->isVisibleTo(pEdit->parentWidget()) != bShow)
        pEdit->setVisible(bShow);
}

void CTextFields::PlaceControl(CMetaEdit* pEdit, CDeviceContext& dc)
{
    pEdit->Reposition(dc);
}

void CTextFields::PrintControl(CMetaEdit* pEdit, CDeviceContext& dc)
{
    pEdit->PrintText(dc);
}

std::optional<QString> CTextFields::LyricLine(const QString& strLyrics, int k)
{
    qsizetype nStart = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype nFeed = strLyrics.indexOf(QLatin1Char('\n'), nStart);
        if (nFeed < 0)
            return std::nullopt;
        nStart = nFeed + 1;
    }
    if (nStart >= strLyrics.size())
        return std::nullopt;
    const qsizetype nFeed = strLyrics.indexOf(QLatin1Char('\n'), nStart);
    return strLyrics.mid(nStart, nFeed < 0 ? -1 : nFeed - nStart);
}

void CTextFields::DistributeLyrics()
{
    const CNMADoc& doc = *m_view.GetDocument();
    if (!doc.m_bShowLyrics)
        return;
    for (int i = 0; i < m_view.m_nLines; ++i) {
        const auto strLine = LyricLine(doc.m_notation.m_strLyrics, i);
        if (!strLine)
            break; // later lines keep the text they were made with
        if (CMetaEdit* pEdit = m_view.m_lines[i].pLyricEdit)
            pEdit->SetText(*strLine);
    }
}

void CTextFields::CommitTextFields()
{
    CNMADoc& doc = *m_view.GetDocument();
    CNotation& notation = doc.m_notation;

    QString strLyrics;
    bool bAnyLyric = false;
    for (int i = 0; i < m_view.m_nLines; ++i) {
        if (const CMetaEdit* pEdit = m_view.m_lines[i].pLyricEdit) {
            strLyrics += pEdit->GetText() + QLatin1Char('\n');
            bAnyLyric = true;
        }
    }
    if (bAnyLyric) {
        // Lyric lines of staff lines that do not exist now (the chant got shorter) are kept for
        // when it grows again, instead of being dropped.
        for (int k = m_view.m_nLines;; ++k) {
            const auto strLine = LyricLine(notation.m_strLyrics, k);
            if (!strLine)
                break;
            strLyrics += *strLine + QLatin1Char('\n');
        }
        notation.m_strLyrics = strLyrics;
    }

    const tagLineDef& first = m_view.m_lines[0];
    if (first.pModeEdit)
        notation.m_strMode = first.pModeEdit->GetText();
    if (first.pInitialEdit)
        notation.m_strInitial = first.pInitialEdit->GetText();
    if (first.pTitleEdit)
        notation.m_strTitle = first.pTitleEdit->GetText();
    doc.NotationChanged();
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
    return {m_view.m_nZoomNumX, m_view.m_nZoomNumY, m_view.m_nZoomDenX, m_view.m_nZoomDenY};
}
