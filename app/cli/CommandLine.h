#pragma once
// The command line that the editor and the headless program share: its options, and the headless
// commands run from it.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace neumora {

struct CommandLine {
    CommandLine();
    QCommandLineParser parser;
    const QCommandLineOption info, create, exportOpt, importOpt, dpi, page, extent, embedded, embed, roundTrip;
};

// The application's name, its settings' owner and its version, as both programs have them.
void NameApplication();

// The arguments as Qt reads them, without the object-server switches of another system (each
// named on standard error).
QStringList CommandArguments(int argc, char** argv);

// Whether the command that the parsed line names lays out or draws a page, and so needs the fonts
// and a platform (one without a screen); the others run on Qt Core alone.
bool HeadlessCommandDraws(const CommandLine& line);

// The headless command the processed line names, run; its exit code, or nullopt when it names none.
std::optional<int> RunHeadlessCommand(const CommandLine& line);

} // namespace neumora
