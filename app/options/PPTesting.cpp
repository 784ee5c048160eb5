/*
 * Ties the check boxes to the fields of m_switches through one table of box and member pointer,
 * which the layout, OnInitDialog and UpdateData all walk. A tick stays in its box until UpdateData
 * copies it into m_switches.
 */
#include "PPTesting.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace neumora {

// The rows' order is the order on the page. The array's size is fixed in the class, so a new
// switch needs both a row here and a larger size there.
CPPTesting::CPPTesting(QWidget* parent)
    : QWidget(parent)
    , m_checks{{
          {new QCheckBox(QStringLiteral("Show Grid"), this), &tagViewSwitches::m_bShowGrid},
          {new QCheckBox(QStringLiteral("Show Staff Rectangles"), this), &tagViewSwitches::m_bShowStaffRects},
          {new QCheckBox(QStringLiteral("Show Controls"), this), &tagViewSwitches::m_bShowControls},
          {new QCheckBox(QStringLiteral("Show Mouse Coordinates"), this), &tagViewSwitches::m_bShowMouseCoords},
          {new QCheckBox(QStringLiteral("Show Note Rectangles"), this), &tagViewSwitches::m_bShowNoteRects},
          {new QCheckBox(QStringLiteral("Show Origins"), this), &tagViewSwitches::m_bShowOrigins},
      }}
{
    auto* column = new QVBoxLayout(this);
    for (const Switch& s : m_checks)
        column->addWidget(s.check);
    column->addStretch(1);
}

void CPPTesting::OnInitDialog()
{
    for (const Switch& s : m_checks)
        s.check->setChecked(m_switches.*(s.member) != 0);
}

void CPPTesting::UpdateData()
{
    // The fields come back as 0 or 1, whatever nonzero value ticked the box.
    for (const Switch& s : m_checks)
        m_switches.*(s.member) = s.check->isChecked();
}

} // namespace neumora
