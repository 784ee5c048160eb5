// The program of the headless commands on Qt Core alone (neumora-headless), which the launcher starts
// for all but SVG and PNG pictures: --info, --new, --extent, --import, --export to PDF, GABC, MEI,
// MusicXML and MIDI, --help and --version. It lays chants out with fonts of its own reader; where those would not come
// out as Qt's do (a face it cannot read, a fallback it does not choose), or where a command needs a
// painter or a screen, it hands the same command line to neumora-render before writing anything.
#include "ChantFont.h"
#include "CommandLine.h"
#include "HeadlessCommands.h"
#include "HeadlessOptions.h"
#include "RuntimeFolder.h"
#include "SfntFontSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

// neumora-render, beside this program, carries out the command line instead; returns only when it
// cannot be started.
int HandOver(char** argv)
{
    std::fflush(stdout);
    std::fflush(stderr);
    char path[PATH_MAX + 32];
    const ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    path[n > 0 ? n : 0] = '\0';
    char* slash = std::strrchr(path, '/');
    std::strcpy(slash ? slash + 1 : path, "neumora-render");
    execv(path, argv);
    std::perror(path);
    return 127;
}

// The platform Qt would run the commands on has no screen and the fonts of the system's
// configuration: neither set otherwise, nor given options.
bool OnTheOffscreenPlatform()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform == "offscreen";
}

// The font source the commands lay out with, the program's chant font first; null where the chant
// font would not be the file Qt's font database is given.
const CSfntFontSource* InstallOwnFonts()
{
    for (const QString& file : neumora::ChantFontCandidates()) {
        if (!QFileInfo::exists(file))
            continue;
        auto source = std::make_unique<CSfntFontSource>(QStringList{file});
        const std::shared_ptr<const CFontFace> chant = source->Load(QString::fromLatin1(neumora::kChantFontFamily));
        if (!source->Refusals().isEmpty() || !chant || chant->FamilyName() != QLatin1String(neumora::kChantFontFamily))
            return nullptr;
        const CSfntFontSource* installed = source.get();
        CFontSource::Install(std::move(source));
        return installed;
    }
    return nullptr;
}

const CSfntFontSource* g_fonts = nullptr;

} // namespace

int main(int argc, char** argv)
{
    if (neumora::HeadlessCommandNeedsQtGui(argc, argv))
        return HandOver(argv);
    neumora::EnsureRuntimeFolder();
    neumora::CommandLine line;
    const QStringList args = neumora::CommandArguments(argc, argv);
    // Read once before the application exists, to choose the program; processed for real below.
    line.parser.parse(args);
    const bool laysOut = neumora::HeadlessCommandDraws(line);
    if (laysOut && !OnTheOffscreenPlatform())
        return HandOver(argv);
    QCoreApplication app(argc, argv);
    neumora::NameApplication();
    // Reports an unknown option, and answers --help and --version, here.
    line.parser.process(args);
    if (laysOut && !line.parser.isSet(line.extent) && !(g_fonts = InstallOwnFonts()))
        return HandOver(argv);
    neumora::SetHeadlessServices({
        [] { return true; },   // installed above
        &neumora::ExportPdfOnQtCore,
        // The screen Qt gives a program without one.
        [] { return QSize(96, 96); },
        [] { return g_fonts && !g_fonts->Refusals().isEmpty(); },
    });
    if (const std::optional<int> code = neumora::RunHeadlessCommand(line)) {
        if (*code == neumora::kHandOverToRender)
            return HandOver(argv);
        // The command has written and closed its files: nothing is left to tear down.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(*code);
    }
    QTextStream(stderr) << "Neumora: no headless command was given; start neumora to edit chants.\n";
    return 2;
}
