/*
 * Runs the editor inside the test process and works it through real windows and simulated clicks.
 * StartApp builds on MakeApp, waits for the main window to become active and drains pending events
 * with Settle, so a test begins from a quiet state. Code that opens a modal dialog blocks its
 * caller, so ModalScript polls from a timer that keeps firing in the dialog's own event loop and
 * passes the dialog to the answers built by ClickButton and ChooseFile.
 */
#include "AppTestSupport.h"

#include "ChantFile.h"
#include "ChantFont.h"
#include "ChildFrame.h"
#include "NMADoc.h"
#include "Settings.h"

#include <QApplication>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace neumora::test {

std::unique_ptr<CNMAApp> MakeApp()
{
    return std::make_unique<CNMAApp>(
        [](QString* error) { return LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), error); });
}

std::unique_ptr<CNMAApp> StartApp(const QStringList& files)
{
    auto app = MakeApp();
    if (!app->InitInstance(files))
        return nullptr;
    // Shortcuts reach the active window only. Under a window manager on a loaded machine the
    // activation can take many seconds.
    app->MainFrame()->activateWindow();
    if (!QTest::qWaitForWindowActive(app->MainFrame(), 60000))
        return nullptr;
    Settle();
    return app;
}

void Settle()
{
    // processEvents leaves deferred deletions alone, so they are sent explicitly, and again
    // afterwards for objects that the handled events schedule for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool LibraryLoaded(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The slash ties the match to the start of a path component: "libfoo" finds
    // /usr/lib/libfoo.so.6 but not /usr/lib/mylibfoo.so.
    const QByteArray needle = '/' + name.toLocal8Bit();
    return maps.readAll().contains(needle);
}

CNMADoc* ActiveDoc(CNMAApp& app)
{
    CChildFrame* child = app.MainFrame()->ActiveChild();
    return child ? child->Document() : nullptr;
}

QString ShownTitle(const QWidget* window)
{
    return QString(window->windowTitle())
        .replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
}

struct ModalScript::Impl {
    QTimer timer;
    QList<Answer> answers;
    // Clears itself when the dialog is destroyed, so a later dialog allocated at the same address
    // still counts as new.
    QPointer<QWidget> last;
};

ModalScript::ModalScript(QList<Answer> answers)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->answers = std::move(answers);
    QObject::connect(&m_impl->timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_impl->last || m_impl->answers.isEmpty())
            return;
        // Recorded before the answer runs, since the answer may destroy the dialog.
        m_impl->last = modal;
        const Answer answer = m_impl->answers.takeFirst();
        ++m_answered;
        answer(modal);
    });
    m_impl->timer.start(5);
}

ModalScript::~ModalScript() = default;

ModalScript::Answer ClickButton(int standardButton, BoxSeen* seen)
{
    // The pointer is kept until the dialog shows, so the BoxSeen must outlive the script. A modal
    // that is not a message box is closed and leaves it untouched, yet uses up this answer.
    return [standardButton, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (seen)
            *seen = {box->windowTitle(), box->text()};
        QAbstractButton* button = box->button(QMessageBox::StandardButton(standardButton));
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->reject();
    };
}

ModalScript::Answer ChooseFile(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QLineEdit* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            modal->close();
            return;
        }
        // Typing would open the name completer's popup; the name is set and the button pressed.
        edit->setText(path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // The first button is only the fallback; a button with the accept role replaces it.
        QAbstractButton* accept = buttons ? buttons->buttons().value(0) : nullptr;
        for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                accept = b;
        if (accept)
            QTest::mouseClick(accept, Qt::LeftButton);
        else
            dialog->reject();
    };
}

QString TempFiles::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QString TempFiles::WriteChant(const QString& name, int pageWidth) const
{
    CNMADoc doc;
    doc.m_settings.m_nPageWidth = pageWidth;
    const QString path = Path(name);
    // A failed write is recorded as a test failure, but the path is still returned.
    EXPECT_TRUE(WriteChantFile(path, doc).ok);
    return path;
}

} // namespace neumora::test
