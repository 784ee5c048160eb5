// Neumora's entry point: headless commands run without a window; anything else starts the editor.
#include "GlyphCache.h"
#include "HeadlessCommands.h"
#include "NMAApp.h"
#include "PageExport.h"
#include "RuntimeFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// Whether any argument is one of the options, alone or as "--option=value".
bool HasOption(int argc, char** argv, std::initializer_list<const char*> options)
{
    // Works on the plain argv because the answer is needed before QApplication exists. Index 0 is
    // the program's own name.
    for (int i = 1; i < argc; ++i) {
        for (const char* opt : options) {
            // The character after the match must end the argument or be an equals sign, so --new
            // and --new=a.nma match but --newer does not.
            const size_t n = std::strlen(opt);
            if (std::strncmp(argv[i], opt, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    }
    return false;
}

// The switches with which the desktop of another system starts an object server. Nothing serves
// objects that way here, so they are taken out of the arguments with a word on standard error.
QStringList WithoutServerSwitches(const QStringList& arguments)
{
    QStringList kept;
    for (const QString& arg : arguments) {
        // Only one leading character is removed, so /Embedding and -embedding match, while
        // --embedded keeps a dash and stays. A path such as /home/a.nma also stays, since the
        // whole rest must equal the switch.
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

bool HasDisplay()
{
    // A platform named by the user counts as well, since one such as offscreen needs no display
    // server. A variable that is set but empty counts as not set.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(var))
            return true;
    return false;
}

} // namespace

// Works in a fixed order: read the arguments, choose the Qt platform, build the application, then
// run the first command that is set or start the editor. The platform has to be settled first,
// because QApplication loads it while it is constructed.
int main(int argc, char** argv)
{
    neumora::EnsureRuntimeFolder();

    QCommandLineParser parser;
    parser.setApplicationDescription("Neumora, an editor for Gregorian chant in square notation.\n"
                                     "--export writes every page of the chant: a PDF holds them all; SVG and PNG\n"
                                     "write OUT for a one-page chant and OUT-1, OUT-2 ... (named on standard\n"
                                     "output) for more. It exits with status 3 when the page cannot hold even\n"
                                     "one staff line: the file is written, and the count of notes left out is\n"
                                     "reported.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption info("info", "Print the chant file FILE as JSON and exit.", "FILE");
    const QCommandLineOption create("new", "Write the default chant to FILE and exit.", "FILE");
    // The option's value is the chant to read; OUT comes as the single positional argument, as in
    // --export chant.nma out.pdf.
    const QCommandLineOption exportOpt("export",
        "Draw the pages of chant file FILE into OUT (.pdf, .svg or .png), or write it as GABC (.gabc), MEI "
        "neume notation (.mei) or a MusicXML score (.musicxml), or its melody as MIDI (.mid), and exit.",
        "FILE");
    const QCommandLineOption importOpt("import", "Read the GABC file FILE (or MEI neume notation, .mei) into the chant file OUT and exit.", "FILE");
    // The default is text, so value(dpi) can be converted even when the option is not given. The
    // page option has no default and is therefore tested with isSet.
    const QCommandLineOption dpi("dpi", "Resolution of a PNG export (default 150).", "DPI", "150");
    const QCommandLineOption pageOpt("page", "Export only page N (from 1) of the chant, into OUT.", "N");
    const QCommandLineOption extent("extent",
        "Print the size of chant file FILE as another program's document holds it, in hundredths of a millimetre, and exit.",
        "FILE");
    const QCommandLineOption embedded("embedded",
        "Edit chant file FILE as an object of another program's document: Update writes it back.", "FILE");
    const QCommandLineOption embed("embed",
        "Edit chant file FILE inside the X11 window WINDOW-ID of another program (XEmbed): Esc writes the chant "
        "back to FILE and ends. A FILE that does not exist yet becomes a new chant. Use: --embed WINDOW-ID FILE.",
        "WINDOW-ID");
    const QCommandLineOption roundTrip("round-trip-gabc",
        "Import every GABC file under FOLDER, save and reopen it as a chant, export it as GABC to the same name "
        "under OUT, print one JSON line per file and exit (scripts/gabc-corpus-report.py reads them).",
        "FOLDER");
    // A new command that runs without a window must be added here, in the HasOption list below,
    // and before CNMAApp is made; left out of that list, it would demand a display.
    parser.addOptions({info, create, exportOpt, importOpt, dpi, pageOpt, extent, embedded, embed, roundTrip});
    parser.addPositionalArgument("files", "Chant files to open, or OUT for --export and --import.", "[files...]");

    // The parser expects the program's name as the first entry, so this loop starts at 0.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    // This cleaned list goes to both parse and process; with the original one, the server switches
    // would be read as options. The parse call only returns false on an error, while process
    // prints the message and exits.
    const QStringList args = WithoutServerSwitches(raw);
    // Headless commands draw and measure text, so they need a GUI application, but never a screen;
    // nor do --help and --version, nor a command line that only earns its error message.
    const bool headless = !parser.parse(args)
        || HasOption(argc, argv,
            {"--info", "--new", "--export", "--import", "--extent", "--round-trip-gabc", "-h", "--help", "-?", "-v", "--version", "--help-all"});
    // Either branch acts only when the user has named no platform, so an explicit QT_QPA_PLATFORM
    // wins.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The container's window is an X11 window, also under a Wayland desktop (through XWayland).
    else if (HasOption(argc, argv, {"--embed"}) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Tested before QApplication is built, because Qt ends the process itself when it can reach no
    // display, and this message would never appear.
    if (!headless && !HasDisplay()) {
        QTextStream(stderr)
            << "Neumora needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
               "Start it from a desktop session, or on a virtual X display:\n"
               "    xvfb-run -a neumora [FILE.nma ...]\n"
               "The commands --info, --new, --export, --import and --extent need no display.\n";
        return 1;
    }

    RaiseGlyphCacheLimit();
    QApplication app(argc, argv);
    // The name and version must be set before process, which prints them for --version.
    QApplication::setApplicationName("Neumora");
    QApplication::setOrganizationName("Copper Kettle");
    QApplication::setApplicationVersion(NEUMORA_VERSION);
    // Reports an unknown option, and answers --help and --version, here.
    parser.process(args);

    // From here the first command set wins: with both --info and --export only --info runs. Each
    // returns its own exit status without entering the event loop.
    if (parser.isSet(info))
        return neumora::RunInfo(parser.value(info));
    if (parser.isSet(create))
        return neumora::RunNew(parser.value(create));
    if (parser.isSet(extent))
        return neumora::RunExtent(parser.value(extent));
    if (parser.isSet(exportOpt)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1) {
            QTextStream(stderr) << "--export needs one output file: neumora --export FILE.nma OUT\n";
            return 2;
        }
        // Unknown covers every output that is not drawn as pages, and --page is refused for those.
        const bool picture = neumora::ExportFormatOf(rest.first()) != neumora::ExportFormat::Unknown;
        // This value stands unless --page is given, and asks for every page.
        int onePage = neumora::kAllPictures;
        if (parser.isSet(pageOpt)) {
            bool ok = false;
            // Pages count from 1 for the user and from 0 inside, so --page 3 gives 2. Both 0 and
            // text that is no number end as -1 and are refused.
            onePage = parser.value(pageOpt).toInt(&ok) - 1;
            if (!picture) {
                QTextStream(stderr) << "--page is for a .pdf, .svg or .png export\n";
                return 2;
            }
            if (!ok || onePage < 0) {
                QTextStream(stderr) << "--page must be a page number from 1\n";
                return 2;
            }
        }
        // Leaves before the resolution is looked at, so a bad --dpi does not stop a GABC export.
        // The other formats, .mei and .mid among them, pass the check below.
        if (rest.first().endsWith(QLatin1String(".gabc"), Qt::CaseInsensitive))
            return neumora::RunExportGabc(parser.value(exportOpt), rest.first());
        bool ok = false;
        const int d = parser.value(dpi).toInt(&ok);
        // Both limits are allowed. The ok flag tells text that is no number from a real value.
        if (!ok || d < 10 || d > 2400) {
            QTextStream(stderr) << "--dpi must be a number from 10 to 2400\n";
            return 2;
        }
        return neumora::RunExport(parser.value(exportOpt), rest.first(), d, onePage);
    }

    // Here too the option names the file to read, and the one positional argument the file to
    // write.
    if (parser.isSet(importOpt)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1) {
            QTextStream(stderr) << "--import needs one output file: neumora --import FILE.gabc OUT.nma\n";
            return 2;
        }
        return neumora::RunImport(parser.value(importOpt), rest.first());
    }

    // Takes folders instead of files: the value is searched and the positional argument receives
    // the exports.
    if (parser.isSet(roundTrip)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1) {
            QTextStream(stderr) << "--round-trip-gabc needs one output folder: neumora --round-trip-gabc FOLDER OUT\n";
            return 2;
        }
        return neumora::RunRoundTripGabc(parser.value(roundTrip), rest.first());
    }

    // Checked before the editor object is made, and it guarantees that first() below has an
    // element to return.
    if (parser.isSet(embed) && parser.positionalArguments().size() != 1) {
        QTextStream(stderr) << "--embed needs the container's window and one chant file: neumora --embed WINDOW-ID FILE.nma\n";
        return 2;
    }

    // Declared after app, so it is destroyed before it, while Qt's application object still
    // exists.
    neumora::CNMAApp theApp;
    bool started = false;
    // With both options given --embed goes before --embedded. The callback hands its code to the
    // running event loop, and exec then returns it as the exit status.
    if (parser.isSet(embed))
        started = theApp.InitInPlace(parser.value(embed), parser.positionalArguments().first(),
            [](int code) { QCoreApplication::exit(code); });
    else if (parser.isSet(embedded))
        started = theApp.InitEmbedded(parser.value(embedded));
    else
        started = theApp.InitInstance(parser.positionalArguments());
    // A failed start must not reach exec, which would wait for an exit that nothing asks for.
    if (!started)
        return 1;
    return app.exec();
}
