// The program of the headless commands that need Qt Gui (neumora-render): pictures drawn with a
// painter (PDF, SVG, PNG), the GABC round trip, and whatever the program of Qt Core alone
// (neumora-headless) hands over. Linked with no widgets, sound, MIDI or printing, and a GUI
// application on no screen only for a command that lays out or draws.
#include "CommandLine.h"
#include "HeadlessCommands.h"
#include "QtCommands.h"
#include "RawFontSource.h"
#include "RuntimeFolder.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    neumora::EnsureRuntimeFolder();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    neumora::CommandLine line;
    const QStringList args = neumora::CommandArguments(argc, argv);
    // Read once before the application exists, to choose it; processed for real below.
    line.parser.parse(args);
    std::unique_ptr<QCoreApplication> app;
    if (neumora::HeadlessCommandDraws(line)) {
        app = std::make_unique<QGuiApplication>(argc, argv);
        CFontSource::Install(std::make_unique<CRawFontSource>());
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    neumora::NameApplication();
    neumora::UseQtHeadlessServices();
    // Reports an unknown option, and answers --help and --version, here.
    line.parser.process(args);
    if (const std::optional<int> code = neumora::RunHeadlessCommand(line)) {
        // The command has written and closed its files. Ending here skips tearing down the fonts,
        // the platform and every library, which costs time and brings pages in for nothing.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(*code);
    }
    QTextStream(stderr) << "Neumora: no headless command was given; start neumora to edit chants.\n";
    return 2;
}
