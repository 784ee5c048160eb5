// The yardstick for the editor's start: a bare Qt main window with a menu bar, a toolbar and a
// status bar, as any Qt program starts.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt main window"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Standard"));
    for (const char* name : {"&File", "&Edit", "&View", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(name));
        for (const char* item : {"&New", "&Open...", "&Save", "Save &As...", "&Print..."})
            menu->addAction(QString::fromLatin1(item));
    }
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
        QStyle::SP_DialogSaveButton, QStyle::SP_MediaPlay, QStyle::SP_DialogHelpButton};
    for (QStyle::StandardPixmap icon : icons)
        tools->addAction(window.style()->standardIcon(icon), QStringLiteral("Command"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(900, 700);
    window.show();
    return app.exec();
}
