/*
 * Lets the user choose a face and a size, or a size alone, by typing or from lists, with a live
 * sample. The edits hold the working choice, and the lists follow the typing or write into the
 * edits. m_strFace and m_nSize hold the opening values until accept() has checked both edits and
 * stores the result. SetTemplate clears the sample when it hides the face controls, so a sample
 * text for that form has to be set after it.
 */
#include "NMAFontDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace neumora {

namespace {

// Both limits are in points and included; the dialog's sizes are in tenths, so they run from 10 to
// 9990.
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 999;

// The 'g' format drops trailing zeros: 120 gives "12", which matches the list's entry exactly, and
// 105 gives "10.5".
QString SizeText(int tenths)
{
    return QString::number(tenths / 10.0, 'g', 6);
}

// Selects the first item that starts with text, as typing into a list's edit does; the edit keeps
// what was typed.
void SelectByPrefix(QListWidget* list, const QString& text)
{
    // Without the blocker, the list's currentTextChanged handler would replace a half-typed name
    // with the full name of the match.
    const QSignalBlocker block(list);
    // Cleared first, so a text that matches nothing leaves no old face selected.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    if (text.isEmpty())
        return;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentItem(item);
            list->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void Refuse(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, parent->windowTitle(), text);
}

} // namespace

CNMAFontDialog::CNMAFontDialog(const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_strCaption(caption)
    , m_pFaceLabel(new QLabel(QStringLiteral("&Font:"), this))
    , m_pFaceEdit(new QLineEdit(this))
    , m_pFaceList(new QListWidget(this))
    , m_pSizeEdit(new QLineEdit(this))
    , m_pSizeList(new QListWidget(this))
    , m_pSample(new QLabel(QStringLiteral("AaBbYyZzlkjf"), this))
{
    setWindowTitle(m_strCaption);
    m_pFaceEdit->setObjectName(QStringLiteral("faceEdit"));
    m_pFaceList->setObjectName(QStringLiteral("faceList"));
    m_pSizeEdit->setObjectName(QStringLiteral("sizeEdit"));
    m_pSizeList->setObjectName(QStringLiteral("sizeList"));
    m_pSample->setObjectName(QStringLiteral("sample"));
    m_pFaceLabel->setBuddy(m_pFaceEdit);
    auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
    sizeLabel->setBuddy(m_pSizeEdit);

    // Faces the machine has; private system faces are not for choosing.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            m_pFaceList->addItem(family);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_pSizeList->addItem(QString::number(points));
    m_pSizeList->setMaximumWidth(m_pSizeList->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 24);
    m_pSizeEdit->setMaximumWidth(m_pSizeList->maximumWidth());

    // textEdited reports typing but not setText. The list handlers below can therefore write into
    // the edits without coming back here, and SetInitialFont has to call the two slots itself.
    connect(m_pFaceEdit, &QLineEdit::textEdited, this, &CNMAFontDialog::OnFaceEdited);
    connect(m_pSizeEdit, &QLineEdit::textEdited, this, &CNMAFontDialog::OnSizeEdited);
    connect(m_pFaceList, &QListWidget::currentTextChanged, this, [this](const QString& face) {
        // A list whose current item is cleared reports an empty text. Returning here keeps the
        // edit's text, which SetInitialFont relies on when it drops a selection that is just a
        // prefix match.
        if (face.isEmpty())
            return;
        m_pFaceEdit->setText(face);
        UpdateSample();
    });
    connect(m_pSizeList, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (size.isEmpty())
            return;
        m_pSizeEdit->setText(size);
        UpdateSample();
    });

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    m_pSample->setAlignment(Qt::AlignCenter);
    // A large size is cut off by the box rather than growing the dialog.
    m_pSample->setFixedHeight(72);
    m_pSample->setMinimumWidth(200);
    sampleLayout->addWidget(m_pSample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNMAFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNMAFontDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pFaceLabel, 0, 0);
    grid->addWidget(m_pFaceEdit, 1, 0);
    grid->addWidget(m_pFaceList, 2, 0);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(m_pSizeEdit, 1, 1);
    grid->addWidget(m_pSizeList, 2, 1);
    grid->addWidget(buttons, 1, 2, 2, 1, Qt::AlignTop);
    grid->addWidget(sampleBox, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
}

void CNMAFontDialog::SetTemplate(Template which)
{
    m_template = which;
    const bool face = which == FONTTEMP;
    m_pFaceLabel->setVisible(face);
    m_pFaceEdit->setVisible(face);
    m_pFaceList->setVisible(face);
    if (!face)
        m_pSample->clear();
}

void CNMAFontDialog::SetInitialFont(const QString& face, int size)
{
    // Stored before the edits are filled, since UpdateSample and FaceOfEdit read m_strFace.
    m_strFace = face;
    m_nSize = size;
    m_pFaceEdit->setText(face);
    OnFaceEdited(face);
    m_pSizeEdit->setText(SizeText(size));
    OnSizeEdited(m_pSizeEdit->text());
    // A face the machine lacks is not shown as the selection of a longer name that begins like it.
    if (QListWidgetItem* item = m_pFaceList->currentItem(); item && item->text().compare(face, Qt::CaseInsensitive) != 0)
        m_pFaceList->setCurrentItem(nullptr);
    UpdateSample();
}

void CNMAFontDialog::SetSampleText(const QString& text)
{
    m_pSample->setText(text);
}

void CNMAFontDialog::OnFaceEdited(const QString& text)
{
    SelectByPrefix(m_pFaceList, text);
    UpdateSample();
}

void CNMAFontDialog::OnSizeEdited(const QString& text)
{
    const QSignalBlocker block(m_pSizeList);
    // The match is on text, not on value: "12" selects the entry, while "12.0" and "12.5" select
    // none.
    const QList<QListWidgetItem*> same = m_pSizeList->findItems(text.trimmed(), Qt::MatchExactly);
    // value(0) yields a null pointer for an empty list, which clears the current item.
    m_pSizeList->setCurrentItem(same.value(0));
    if (same.isEmpty())
        m_pSizeList->clearSelection();
    UpdateSample();
}

QString CNMAFontDialog::FaceOfEdit() const
{
    const QString text = m_pFaceEdit->text().trimmed();
    // The face the dialog opened with is kept as it is, whether or not this machine has it.
    if (text == m_strFace)
        return m_strFace;
    // Case is ignored and the list's own spelling is returned, so a name typed in lower case is
    // stored as the system writes it. A mere prefix is not enough here, unlike in SelectByPrefix.
    for (int i = 0; i < m_pFaceList->count(); ++i)
        if (m_pFaceList->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return m_pFaceList->item(i)->text();
    return QString();
}

int CNMAFontDialog::SizeOfEdit() const
{
    // The C locale reads sizes alike on every desktop: "10.5" gives 105, while "1,000" is refused
    // because of its group separator.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double points = c.toDouble(m_pSizeEdit->text().trimmed(), &ok);
    // NaN compares false with both limits, so it needs the isfinite test to be turned away. The 0
    // returned cannot be mistaken for a size, as the smallest valid result is 10.
    if (!ok || !std::isfinite(points) || points < kMinPoints || points > kMaxPoints)
        return 0;
    // Rounds to the nearest tenth: 10.26 points become 103, which is 10.3.
    return int(std::lround(points * 10));
}

void CNMAFontDialog::UpdateSample()
{
    // The edit's text is used even if it names no installed face; Qt then substitutes one for the
    // sample. An unusable size leaves the font's default size in place.
    QFont font(m_template == FONTTEMP ? m_pFaceEdit->text().trimmed() : m_strFace);
    if (const int size = SizeOfEdit())
        font.setPointSizeF(size / 10.0);
    font.setWeight(QFont::Normal);
    m_pSample->setFont(font);
}

void CNMAFontDialog::accept()
{
    // Both values are checked before either is stored, so a refused entry leaves GetFaceName() and
    // GetSize() at their former answers. Returning without QDialog::accept() keeps the dialog
    // open, with the offending text selected for retyping.
    const QString face = m_template == FONTTEMP ? FaceOfEdit() : m_strFace;
    if (face.isEmpty()) {
        Refuse(this, QStringLiteral("There is no font with that name.\nChoose a font from the list of fonts."));
        m_pFaceEdit->setFocus(Qt::OtherFocusReason);
        m_pFaceEdit->selectAll();
        return;
    }
    const int size = SizeOfEdit();
    if (size == 0) {
        Refuse(this, QStringLiteral("Size must be a number between %1 and %2 points.").arg(kMinPoints).arg(kMaxPoints));
        m_pSizeEdit->setFocus(Qt::OtherFocusReason);
        m_pSizeEdit->selectAll();
        return;
    }
    m_strFace = face;
    m_nSize = size;
    QDialog::accept();
}

} // namespace neumora
