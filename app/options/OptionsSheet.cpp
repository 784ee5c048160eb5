/*
 * Carries the options from the document into four tabbed pages and back. RunOptionsSheet fills the
 * pages' public members, InitPages copies those into the controls, and accept reads the controls
 * back into the members before the dialog closes. The spacing is the one value a page can refuse,
 * so leaving its tab and pressing OK both go through that page's UpdateData.
 */
#include "OptionsSheet.h"

#include "NMADoc.h"
#include "PictureOnSave.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace neumora {

COptionsSheet::COptionsSheet(QWidget* parent)
    : QDialog(parent)
    , m_pTabs(new QTabWidget(this))
    , m_pLayout(new CPPLayout)
    , m_pText(new CPPText)
    , m_pTesting(new CPPTesting)
    , m_pExport(new CPPExport)
{
    setWindowTitle(QStringLiteral("Options"));
    m_pTabs->addTab(m_pLayout, QStringLiteral("Note Spacing"));
    m_pTabs->addTab(m_pText, QStringLiteral("Text"));
    m_pTabs->addTab(m_pTesting, QStringLiteral("Testing"));
    m_pTabs->addTab(m_pExport, QStringLiteral("Export"));
    m_pTabs->setCurrentIndex(0);
    // Every tab stays in sight: the sheet grows to their width instead of scrolling them.
    m_pTabs->tabBar()->setUsesScrollButtons(false);
    m_pTabs->tabBar()->setElideMode(Qt::ElideNone);
    // Connected after the tabs are in, because adding the first tab already emits currentChanged;
    // m_nCurrentTab starts at 0 to match it.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &COptionsSheet::OnTabChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_pTabs);
    column->addWidget(buttons);
}

void COptionsSheet::InitPages()
{
    m_pLayout->OnInitDialog();
    m_pText->OnInitDialog();
    m_pTesting->OnInitDialog();
    m_pExport->OnInitDialog();
}

// Leaving the spacing page reads its edit, as OK does, so the arrows go on from a typed value; a
// value that cannot be used keeps the page in front.
void COptionsSheet::OnTabChanged(int index)
{
    // The signal brings only the new index, so the tab being left comes from m_nCurrentTab: going
    // from 0 to 2 gives left = 0 and stores 2.
    const int left = std::exchange(m_nCurrentTab, index);
    if (m_pTabs->widget(left) != m_pLayout || m_pLayout->UpdateData())
        return;
    // With the signal blocked, OnTabChanged does not run again for this switch back, so
    // m_nCurrentTab has to be set by hand. Left at the refused tab's index, it would let the next
    // departure from the spacing page go unchecked.
    const QSignalBlocker block(m_pTabs);
    m_pTabs->setCurrentWidget(m_pLayout);
    m_nCurrentTab = m_pTabs->currentIndex();
    m_pLayout->SpacingEdit()->setFocus(Qt::OtherFocusReason);
}

void COptionsSheet::accept()
{
    // Read first because it can fail: the other pages' members are then still untouched and the
    // sheet stays open.
    if (!m_pLayout->UpdateData()) {
        if (m_pTabs->currentWidget() != m_pLayout) {
            const QSignalBlocker block(m_pTabs);
            m_pTabs->setCurrentWidget(m_pLayout);
            m_nCurrentTab = m_pTabs->currentIndex();
            m_pLayout->SpacingEdit()->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    m_pText->UpdateData();
    m_pTesting->UpdateData();
    m_pExport->UpdateData();
    QDialog::accept();
}

bool RunOptionsSheet(CNMADoc& doc, tagViewSwitches& switches, QWidget* parent, const std::function<void()>& accepted)
{
    COptionsSheet sheet(parent);
    sheet.Testing().m_switches = switches;
    sheet.Layout().m_fSpacing = float(doc.m_notation.m_nSpacing / 10.0);
    sheet.Export().m_strPicture = PictureOnSave();
    sheet.Text().m_settings = doc.m_settings;
    sheet.Text().m_bKeepUnderNotes = doc.m_lyricAnchors.m_bKeepUnderNotes;
    sheet.InitPages();
    if (sheet.exec() != QDialog::Accepted)
        return false;
    if (accepted)
        accepted();

    // Rounded, not truncated: 0.7 as a float is slightly less, times ten about 6.9999999, which a
    // plain cast would turn into 6 instead of 7.
    doc.m_notation.m_nSpacing = int(std::lround(double(sheet.Layout().m_fSpacing) * 10));
    switches = sheet.Testing().m_switches;
    SetPictureOnSave(sheet.Export().m_strPicture);
    // Replaces the whole settings struct, so anything the accepted callback changed in it is
    // overwritten here.
    doc.m_settings = sheet.Text().m_settings;
    doc.m_lyricAnchors.m_bKeepUnderNotes = sheet.Text().m_bKeepUnderNotes;
    return true;
}

} // namespace neumora
