/*
 * Turns a picture suffix into a tick box with a format list, and back. OnInitDialog loads the
 * controls from m_strPicture and UpdateData writes the user's choice back, so between the two
 * calls the member still holds the old choice.
 */
#include "PPExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace neumora {

CPPExport::CPPExport(QWidget* parent)
    : QWidget(parent)
    , m_pPicture(new QCheckBox(QStringLiteral("Also write a picture on save"), this))
    , m_pFormat(new QComboBox(this))
{
    m_pFormat->addItem(QStringLiteral("SVG"), QStringLiteral("svg"));
    m_pFormat->addItem(QStringLiteral("PDF"), QStringLiteral("pdf"));
    m_pFormat->addItem(QStringLiteral("PNG"), QStringLiteral("png"));
    connect(m_pPicture, &QCheckBox::toggled, m_pFormat, &QWidget::setEnabled);

    auto* row = new QHBoxLayout;
    row->addWidget(m_pPicture);
    row->addWidget(m_pFormat);
    row->addStretch(1);
    auto* note = new QLabel(QStringLiteral("The picture of the page goes beside the chant file under the same name "
                                           "(salve.nma gives salve.svg), so that documents linking it show the "
                                           "chant as last saved. This applies to every chant."),
        this);
    note->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(note);
    column->addStretch(1);
}

void CPPExport::OnInitDialog()
{
    // findData gives -1 for a suffix that is not in the list, the empty one included. The box is
    // then unticked and the list rests on entry 0, SVG, instead of showing a blank.
    const int index = m_pFormat->findData(m_strPicture);
    m_pPicture->setChecked(index >= 0);
    m_pFormat->setCurrentIndex(std::max(index, 0));
    // toggled fires only on a change, so a box that was unticked and stays so would leave the list
    // enabled without this line.
    m_pFormat->setEnabled(index >= 0);
}

void CPPExport::UpdateData()
{
    m_strPicture = m_pPicture->isChecked() ? m_pFormat->currentData().toString() : QString();
}

} // namespace neumora
