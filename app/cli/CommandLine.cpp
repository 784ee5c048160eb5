/*
 * Declares the options both programs accept, cleans the raw arguments, and turns a parsed line
 * into one headless command. The caller first gives the list from CommandArguments to line.parser,
 * by parse or process; HeadlessCommandDraws and RunHeadlessCommand then only read that parser.
 * Both test the options in the same fixed order, so when several commands are given the first one
 * tested runs and the others are passed over. A usage error found here gives 2 without calling the
 * command's function.
 */
#include "CommandLine.h"

#include "HeadlessCommands.h"
#include "PictureFormat.h"

#include <QCoreApplication>
#include <QTextStream>

namespace neumora {
namespace {

// The switches with which the desktop of another system starts an object server. Nothing serves
// objects that way here, so they are taken out of the arguments with a word on standard error.
QStringList WithoutServerSwitches(const QStringList& arguments)
{
    QStringList kept;
    for (const QString& arg : arguments) {
        // Only one leading character is dropped and the whole name is compared: "/embedding" and
        // "-Embedding" are taken out, while "--embedded" leaves "-embedded" and stays for the
        // parser.
        const QString name = arg.mid(1);
        if ((arg.startsWith(u'/') || arg.startsWith(u'-'))
            && (name.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0)) {
            QTextStream(stderr) << "Neumora: " << arg << " has no meaning on this system and is ignored.\n";
            continue;
        }
        kept << arg;
    }
    return kept;
}

// The one file (or folder) a command writes, from the arguments left after its options; none, with
// the command's usage on standard error, where there is not exactly one.
std::optional<QString> OneOutput(const QCommandLineParser& parser, const char* usage)
{
    // An option's own value is not among these: "--export a.nma b.pdf" leaves just b.pdf, which is
    // the output. No name, or two, ends in the usage text.
    const QStringList rest = parser.positionalArguments();
    if (rest.size() == 1)
        return rest.first();
    QTextStream(stderr) << usage;
    return std::nullopt;
}

} // namespace

// The option members stay in use after they are added: isSet and value take them as keys, so an
// option's name is spelled only here. dpi has a default, so value(dpi) gives a number even when
// the switch is absent; page has none and has to be asked for with isSet first.
CommandLine::CommandLine()
    : info("info", "Print the chant file FILE as JSON and exit.", "FILE")
    , create("new", "Write the default chant to FILE and exit.", "FILE")
    , exportOpt("export",
          "Draw the pages of chant file FILE into OUT (.pdf, .svg or .png), or write it as GABC (.gabc), MEI "
          "neume notation (.mei) or a MusicXML score (.musicxml), or its melody as MIDI (.mid), and exit.",
          "FILE")
    , importOpt("import", "Read the GABC file FILE (or MEI neume notation, .mei) into the chant file OUT and exit.", "FILE")
    , dpi("dpi", QStringLiteral("Resolution of a PNG export (default %1).").arg(kExportPngDpi), "DPI", QString::number(kExportPngDpi))
    , page("page", "Export only page N (from 1) of the chant, into OUT.", "N")
    , extent("extent",
          "Print the size of chant file FILE as another program's document holds it, in hundredths of a millimetre, and exit.",
          "FILE")
    , embedded("embedded", "Edit chant file FILE as an object of another program's document: Update writes it back.", "FILE")
    , embed("embed",
          "Edit chant file FILE inside the X11 window WINDOW-ID of another program (XEmbed): Esc writes the chant "
          "back to FILE and ends. A FILE that does not exist yet becomes a new chant. Use: --embed WINDOW-ID FILE.",
          "WINDOW-ID")
    , roundTrip("round-trip-gabc",
          "Import every GABC file under FOLDER, save and reopen it as a chant, export it as GABC to the same name "
          "under OUT, print one JSON line per file and exit (scripts/gabc-corpus-report.py reads them).",
          "FOLDER")
{
    parser.setApplicationDescription("Neumora, an editor for Gregorian chant in square notation.\n"
                                     "--export writes every page of the chant: a PDF holds them all; SVG and PNG\n"
                                     "write OUT for a one-page chant and OUT-1, OUT-2 ... (named on standard\n"
                                     "output) for more. It exits with status 3 when the page cannot hold even\n"
                                     "one staff line: the file is written, and the count of notes left out is\n"
                                     "reported.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({info, create, exportOpt, importOpt, dpi, page, extent, embedded, embed, roundTrip});
    parser.addPositionalArgument("files", "Chant files to open, or OUT for --export and --import.", "[files...]");
}

// Has to run before the parser processes the arguments, since the answer to --version is made from
// the name and version set here.
void NameApplication()
{
    QCoreApplication::setApplicationName("Neumora");
    QCoreApplication::setOrganizationName("Copper Kettle");
    QCoreApplication::setApplicationVersion(NEUMORA_VERSION);
}

QStringList CommandArguments(int argc, char** argv)
{
    // The program's name at index 0 stays in the list, because QCommandLineParser skips the first
    // entry of what it is given.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    return WithoutServerSwitches(raw);
}

bool HeadlessCommandDraws(const CommandLine& line)
{
    // In the order RunHeadlessCommand chooses the command in.
    const QCommandLineParser& parser = line.parser;
    // Tested first because these commands win over the rest: --info given together with --export
    // prints JSON and lays out nothing.
    if (parser.isSet(line.info) || parser.isSet(line.create))
        return false;
    if (parser.isSet(line.extent))
        return true;   // at the screen's resolution
    if (parser.isSet(line.exportOpt)) {
        const QStringList rest = parser.positionalArguments();
        // Of the exports only MIDI answers false. The count is tested before first(), which needs
        // a non-empty list; a wrong count answers true, and the command itself then reports the
        // usage.
        return rest.size() != 1 || !IsMidiFileName(rest.first());
    }
    // An import places lyrics, which takes the chant font, and the round trip imports each file.
    return parser.isSet(line.importOpt) || parser.isSet(line.roundTrip);
}

std::optional<int> RunHeadlessCommand(const CommandLine& line)
{
    const QCommandLineParser& parser = line.parser;
    if (parser.isSet(line.info))
        return RunInfo(parser.value(line.info));
    if (parser.isSet(line.create))
        return RunNew(parser.value(line.create));
    if (parser.isSet(line.extent))
        return RunExtent(parser.value(line.extent));
    if (parser.isSet(line.exportOpt)) {
        const std::optional<QString> out =
            OneOutput(parser, "--export needs one output file: neumora --export FILE.nma OUT\n");
        if (!out)
            return 2;
        const bool picture = ExportFormatOf(*out) != ExportFormat::Unknown;
        int onePage = kAllPictures;
        if (parser.isSet(line.page)) {
            bool ok = false;
            // Pages count from 1 on the command line and from 0 in the code: "--page 3" becomes 2.
            // "--page 0" becomes -1, as does text that is no number since toInt then gives 0, and
            // both are refused below.
            onePage = parser.value(line.page).toInt(&ok) - 1;
            if (!picture) {
                QTextStream(stderr) << "--page is for a .pdf, .svg or .png export\n";
                return 2;
            }
            // Only the lower bound can be tested here. The number of pages is known once the chant
            // is laid out, so RunPictureExport refuses a page past the end, also with 2.
            if (!ok || onePage < 0) {
                QTextStream(stderr) << "--page must be a page number from 1\n";
                return 2;
            }
        }
        // GABC goes out before the resolution is read; the remaining formats are told apart in
        // RunExport.
        if (out->endsWith(QLatin1String(".gabc"), Qt::CaseInsensitive))
            return RunExportGabc(parser.value(line.exportOpt), *out);
        bool ok = false;
        const int d = parser.value(line.dpi).toInt(&ok);
        // Both ends are allowed: 10 and 2400 pass, 9 and 2401 do not. Without --dpi it is the
        // option's default that is parsed and tested.
        if (!ok || d < 10 || d > 2400) {
            QTextStream(stderr) << "--dpi must be a number from 10 to 2400\n";
            return 2;
        }
        return RunExport(parser.value(line.exportOpt), *out, d, onePage);
    }

    if (parser.isSet(line.importOpt)) {
        const std::optional<QString> out =
            OneOutput(parser, "--import needs one output file: neumora --import FILE.gabc OUT.nma\n");
        if (!out)
            return 2;
        return RunImport(parser.value(line.importOpt), *out);
    }

    if (parser.isSet(line.roundTrip)) {
        const std::optional<QString> out =
            OneOutput(parser, "--round-trip-gabc needs one output folder: neumora --round-trip-gabc FOLDER OUT\n");
        if (!out)
            return 2;
        return RunRoundTripGabc(parser.value(line.roundTrip), *out);
    }

    // Reached also when only --embedded, --embed, --page or --dpi is set, as none of these is a
    // headless command. The caller must keep this apart from 0, which is a command that succeeded.
    return std::nullopt;
}

} // namespace neumora
