// The editor's entry point (the launcher, neumora, starts it for anything but a headless command):
// the main window, or the window of a chant edited inside another program. Run directly, it also
// carries out the headless commands.
#include "CommandLine.h"
#include "HeadlessOptions.h"
#include "NMAApp.h"
#include "QtCommands.h"
#include "RawFontSource.h"
#include "RuntimeFolder.h"

#include <QApplication>
#include <QTextStream>
#include <memory>

namespace {

bool HasDisplay()
{
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(var))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    neumora::EnsureRuntimeFolder();

    neumora::CommandLine line;
    QCommandLineParser& parser = line.parser;
    const QStringList args = neumora::CommandArguments(argc, argv);
    // Headless commands draw and measure text, so they need a GUI application, but never a screen;
    // nor do --help and --version, nor a command line that only earns its error message.
    const bool headless = !parser.parse(args) || neumora::HasHeadlessOption(argc, argv);
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The container's window is an X11 window, also under a Wayland desktop (through XWayland).
    else if (neumora::HasOption(argc, argv, {"--embed"}) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!headless && !HasDisplay()) {
        QTextStream(stderr)
            << "Neumora needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
               "Start it from a desktop session, or on a virtual X display:\n"
               "    xvfb-run -a neumora [FILE.nma ...]\n"
               "The commands --info, --new, --export, --import and --extent need no display.\n";
        return 1;
    }

    QApplication app(argc, argv);
    CFontSource::Install(std::make_unique<CRawFontSource>());
    neumora::NameApplication();
    // Reports an unknown option, and answers --help and --version, here.
    parser.process(args);

    neumora::UseQtHeadlessServices();
    if (const std::optional<int> code = neumora::RunHeadlessCommand(line))
        return *code;

    if (parser.isSet(line.embed) && parser.positionalArguments().size() != 1) {
        QTextStream(stderr) << "--embed needs the container's window and one chant file: neumora --embed WINDOW-ID FILE.nma\n";
        return 2;
    }

    neumora::CNMAApp theApp;
    bool started = false;
    if (parser.isSet(line.embed))
        started = theApp.InitInPlace(parser.value(line.embed), parser.positionalArguments().first(),
            [](int code) { QCoreApplication::exit(code); });
    else if (parser.isSet(line.embedded))
        started = theApp.InitEmbedded(parser.value(line.embedded));
    else
        started = theApp.InitInstance(parser.positionalArguments());
    if (!started)
        return 1;
    return app.exec();
}
