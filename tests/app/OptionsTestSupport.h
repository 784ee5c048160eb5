// What the Options tests share: waiting for a dialog and working its widgets as a user does.
#pragma once

#include "AppTestSupport.h"
#include "ChantFile.h"
#include "ChantFont.h"
#include "ChildFrame.h"
#include "DeviceContext.h"
#include "Commands.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAFontDialog.h"
#include "NMAView.h"
#include "OptionsCommand.h"
#include "OptionsSheet.h"
#include "PictureOnSave.h"

#include <QComboBox>
#include "TextFields.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace neumora::test {

// Waiters for dialogs that have not shown yet.
inline QList<QPointer<QTimer>>& Waiting()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

// Works the next dialog of type D once it is the modal window in front; act must close it. Call it
// before the step that opens the dialog; it also serves dialogs opened from inside another one.
template <class D> void WhenShown(std::function<void(D&)> act)
{
    auto* timer = new QTimer;
    Waiting().append(timer);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start(5);
}

// A dialog a test waited for that never showed fails the test, and its waiter does not answer
// the next test's dialogs.
inline void ExpectNoneWaiting()
{
    for (const QPointer<QTimer>& timer : std::exchange(Waiting(), {}))
        if (timer && timer->isActive()) {
            ADD_FAILURE() << "a dialog the test waited for did not show";
            delete timer;
        }
}

// Answers the next message box with OK, keeping its text.
inline void AnswerMessage(QString* text)
{
    WhenShown<QMessageBox>([text](QMessageBox& box) {
        *text = box.text();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
}

template <class W> W& Find(QWidget& parent, const QString& text)
{
    for (W* w : parent.findChildren<W*>())
        if (w->text() == text)
            return *w;
    throw std::runtime_error("no control " + text.toStdString());
}

template <class W> W& Named(QWidget& parent, const char* name)
{
    if (W* w = parent.findChild<W*>(QString::fromLatin1(name)))
        return *w;
    throw std::runtime_error(std::string("no control ") + name);
}

inline void Press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(which);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A check box is clicked on its box, which lies at its left whatever width the layout gives it.
inline void Tick(QCheckBox& check)
{
    QStyleOptionButton option;
    option.initFrom(&check);
    const QRect box = check.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check);
    QTest::mouseClick(&check, Qt::LeftButton, {}, box.center());
}

enum class Arrow { Up, Down };

inline void ClickArrow(CSpacingSpin& spin, Arrow arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin.hasFrame();
    const QRect r = spin.style()->subControlRect(QStyle::CC_SpinBox, &option,
        arrow == Arrow::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, &spin);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, r.center());
}

inline void TypeSpacing(COptionsSheet& sheet, const QString& text)
{
    CSpacingSpin* spin = sheet.Layout().SpacingEdit();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, text);
}

inline void ChooseTab(COptionsSheet& sheet, int index)
{
    QTabBar* bar = sheet.Tabs().tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

inline void ClickItem(QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> items = list.findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    list.scrollToItem(items.first());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(items.first()).center());
}

// Another face than the one given that the machine has.
inline QString OtherFace(const QString& face)
{
    for (const QString& family : QFontDatabase::families())
        if (family != face && family != kChantFontFamily && !QFontDatabase::isPrivateFamily(family))
            return family;
    return QString();
}

} // namespace neumora::test
