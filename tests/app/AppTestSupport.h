// Helpers for driving the real editor windows under the offscreen platform.
#pragma once

#include "NMAApp.h"
#include "Printers.h"
#include "TestSettings.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <memory>

class CNMADoc;
class QMessageBox;
class QWidget;


namespace neumora::test {

// The application, not yet started, with the chant font of the build tree.
std::unique_ptr<CNMAApp> MakeApp();
// The application started as the program starts it, with the chant font of the build tree.
std::unique_ptr<CNMAApp> StartApp(const QStringList& files = {});

// Deletes closed windows and handles pending events.
void Settle();
// Whether a shared library whose file name starts so is mapped into this process now.
bool LibraryLoaded(const QString& name);

// The document of the active chant window, or nullptr when none is open.
CNMADoc* ActiveDoc(CNMAApp& app);

// A window's title as the desktop shows it: "[*]" is "*" while the window is modified, else
// nothing.
QString ShownTitle(const QWidget* window);

// Answers the modal dialogs that the code under test runs, in order: each new modal widget
// is handed to the next answer, which must close it. Keep it alive across the call that
// opens the dialogs.
class ModalScript {
public:
    using Answer = std::function<void(QWidget* modal)>;
    explicit ModalScript(QList<Answer> answers);
    ~ModalScript();
    // Answers given so far.
    int Answered() const { return m_answered; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_answered = 0;
};

// Answers: click a message box's button, recording its caption and text first.
struct BoxSeen {
    QString caption, text;
};
ModalScript::Answer ClickButton(int standardButton, BoxSeen* seen = nullptr);
// Enters the file name in a file dialog and presses its Save or Open button.
ModalScript::Answer ChooseFile(const QString& path);

// A path in a fresh temporary folder.
class TempFiles {
public:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // A file holding the given bytes.
    QString Write(const QString& name, const QByteArray& bytes) const;
    // A chant file with the default chant, on a page of the given width.
    QString WriteChant(const QString& name, int pageWidth = 850) const;

private:
    QTemporaryDir m_dir;
};

} // namespace neumora::test
