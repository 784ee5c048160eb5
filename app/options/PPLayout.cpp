#include "PPLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

#include <cfloat>
#include <cmath>

namespace neumora {

namespace {

constexpr float kMinSpacing = 0.0f;
constexpr float kMaxSpacing = 10.0f;
// The arrows' step: one press is a little more than a tenth, so the tenths shown now and then skip one.
constexpr double kSpinStep = 0.11;

void Refuse(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QStringLiteral("Neumora"), text);
}

} // namespace

CSpacingSpin::CSpacingSpin(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setObjectName(QStringLiteral("spacingEdit"));
    setAccelerated(false);
}

void CSpacingSpin::stepBy(int steps)
{
    // Page keys step ten at a time elsewhere; here every press is one step.
    if (steps != 0 && onDelta)
        onDelta(steps > 0 ? 1 : -1);
}

void CSpacingSpin::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

CPPLayout::CPPLayout(QWidget* parent)
    : QWidget(parent)
    , m_pSpin(new CSpacingSpin(this))
{
    m_pSpin->onDelta = [this](int delta) { OnDeltaposSpin(delta); };
    auto* label = new QLabel(QStringLiteral("Note Spacing: "), this);
    label->setBuddy(m_pSpin);
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->addWidget(label, 1, 1);
    grid->addWidget(m_pSpin, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("note"), this), 1, 3);
    m_pSpin->setMinimumWidth(m_pSpin->fontMetrics().horizontalAdvance(QStringLiteral("00.00000")) + 32);
}

void CPPLayout::OnInitDialog()
{
    // Up to six significant digits, so that 1.0 shows as 1.
    m_pSpin->SetText(QString::number(m_fSpacing, 'g', FLT_DIG));
}

bool CPPLayout::UpdateData()
{
    // The number is read as it is shown, with a full stop, and "1,5" is not fifteen.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(m_pSpin->text().trimmed(), &ok);
    // A NaN would pass the range test below and make a nonsense spacing.
    if (!ok || !std::isfinite(value)) {
        Refuse(this, QStringLiteral("Please enter a number."));
    } else if (const float f = float(value); f < kMinSpacing || f > kMaxSpacing) {
        Refuse(this, QStringLiteral("Please enter a number between %1 and %2.").arg(kMinSpacing).arg(kMaxSpacing));
    } else {
        m_fSpacing = f;
        return true;
    }
    m_pSpin->setFocus(Qt::OtherFocusReason);
    m_pSpin->selectAll();
    return false;
}

void CPPLayout::OnDeltaposSpin(int delta)
{
    if (delta > 0) {
        m_fSpacing = float(m_fSpacing + kSpinStep);
        if (m_fSpacing >= kMaxSpacing)
            m_fSpacing = kMaxSpacing;
    } else {
        m_fSpacing = float(m_fSpacing - kSpinStep);
        if (m_fSpacing <= kMinSpacing)
            m_fSpacing = kMinSpacing;
    }
    m_pSpin->SetText(QString::asprintf("%2.1f", m_fSpacing));
}

} // namespace neumora
