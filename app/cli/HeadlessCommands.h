#pragma once
// Commands that run without a window: they print or write files and return the process exit code.
// They run in the program of Qt Core alone (neumora-headless), in the one with Qt Gui that draws
// pictures (neumora-render) and in the editor, each bringing its own HeadlessServices.
#include "ExportFile.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CChantPage;
class CNMADoc;
class QTextStream;

namespace neumora {

// What a command returns when it needs what only the program with Qt Gui has (a painter, Qt's
// fonts, a screen): it has written nothing, and that program is to carry out the same command line.
inline constexpr int kHandOverToRender = -1000;

// What the program running the commands brings; a service it lacks hands the command over.
struct HeadlessServices {
    // Makes the chant font available to the layout; false with the reason on stderr.
    bool (*loadChantFont)() = nullptr;
    // RunExport of a picture (.pdf, .svg, .png).
    int (*exportPictures)(const QString& path, const QString& out, int dpi, int onePage) = nullptr;
    // The screen's resolution, for --extent.
    QSize (*screenDpi)() = nullptr;
    // Whether the fonts of what was laid out so far differ from those the program with Qt Gui would
    // lay it out with; none means they never do.
    bool (*fontsDiffer)() = nullptr;
};
// Set by the program's main before a command runs.
void SetHeadlessServices(const HeadlessServices& services);
const HeadlessServices& Services();
// Whether a command that has laid out must hand over before it writes anything.
bool FontsDiffer();

// Reads the chant file that a command works on; false with the message on stderr. A chant of another
// format version counts as unreadable: it would open empty, and working on that would hide the problem.
bool ReadCommandChant(const QString& path, CNMADoc& doc);
// Loads the chant font for a command that lays out or draws a page; false with the reason on stderr.
bool LoadCommandChantFont();
// ReadCommandChant, then LoadCommandChantFont: what every command that draws or places a chant needs.
bool ReadCommandChantToLayOut(const QString& path, CNMADoc& doc);

// Prints the chant file as JSON on stdout; 0, or 1 with the user-facing message on stderr.
int RunInfo(const QString& path);
// Writes the default document to path; 0, or 1 with the reason on stderr.
int RunNew(const QString& path);
// Draws the chant's pages into OUT (.pdf, .svg or .png at dpi), or only onePage (from 0), through
// Services().exportPictures; or writes the chant as MIDI, GABC, MEI or MusicXML. A PDF
// holds every page, an SVG or a PNG of several pages is one file a page, each named on stdout. 0, or
// 1 with the message, or 2 for a page the chant does not have, or 3 when the page was written
// without the notes that do not fit on it (not even one staff line fits the page).
int RunExport(const QString& path, const QString& out, int dpi, int onePage = -1);
// The export of a picture around the writer that draws it: the chant read and laid out, a page it
// does not have refused (2), the files written named on stdout when there are several, a chant cut
// short reported (3). The writer writes the pages into their files (listing them), or answers
// nothing where it cannot draw them as the program with Qt Gui would: kHandOverToRender, with nothing
// written.
using PagesWriter = std::function<std::optional<ExportResult>(CChantPage& page, QStringList* files)>;
int RunPictureExport(const QString& path, int onePage, const PagesWriter& write);
// The export of a PDF on Qt Core alone, with the program's own PDF writer (any other picture is
// handed over): services' exportPictures for neumora-headless.
int ExportPdfOnQtCore(const QString& path, const QString& out, int dpi, int onePage);

// Prints the chant's size as a container is told it, "WIDTH HEIGHT" in hundredths of a millimetre.
int RunExtent(const QString& path);
// Whether OUT names a MIDI file (.mid or .midi).
bool IsMidiFileName(const QString& out);
// Writes the chant's melody to OUT as a Standard MIDI File with the playback settings.
int RunExportMidi(const QString& path, const QString& out);

// Reads a GABC file (or an MEI file, .mei) and writes it as the chant file out, with its lyrics under the notes; what GABC
// had that a chant cannot hold is listed on stderr. 0, or 1 with the message.
int RunImport(const QString& path, const QString& out);
// Writes the chant file as GABC; what GABC cannot say is listed on stderr. 0, or 1 with the message.
int RunExportGabc(const QString& path, const QString& out);
// What a format had no equivalent for, one line each, under the name of the file it concerns.
void PrintExportNotes(QTextStream& err, const QString& path, const QStringList& notes);

// Whether OUT names a MusicXML file (.musicxml) or an MEI file (.mei).
bool IsMusicXmlFileName(const QString& out);
bool IsMeiFileName(const QString& out);
// Writes the chant as MEI neume notation, as a MusicXML score transposed by the playback settings, or
// else as GABC; what the format cannot say is listed on stderr. 0, or 1 with the message.
int RunExportScore(const QString& path, const QString& out);
// Imports every GABC file under folder, saves and reopens each as a chant file in memory, and exports
// it to the same name under out; one JSON line per file on stdout says how it went.
int RunRoundTripGabc(const QString& folder, const QString& out);

} // namespace neumora
