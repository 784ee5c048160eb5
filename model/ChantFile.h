#pragma once
// Reading and writing chant files: a compound file whose root carries the document's class
// identifier and holds the chant stream as "Contents" and the lyric anchors as "NeumoraLyrics"; a
// file that is not a compound file is read as a bare chant stream. A missing or unusable anchors
// stream leaves the document without anchors (m_bFromStream false). None of these throw.
#include <QByteArray>
#include <QString>
#include <QUuid>

class CNMADoc;
class CNotation;

namespace neumora {

struct ChantFileResult
{
    bool ok = false;
    // For the user. Also set when ok: a stream of another version opens as an empty document.
    QString message;
    // ok, but the file is not a chant of this format: the document holds the defaults and must
    // never be saved over the file.
    bool refused = false;
};

// The class identifier the root storage of a chant file carries.
QUuid ChantClassId();

// The user-facing texts.
QString UnsupportedFormatMessage();   // "Unsupported format.  Creating an empty document."
QString UnexpectedFormatMessage();    // "Unexpected file format."
QString FailedToOpenMessage();        // "Failed to open document."

// Why the chant cannot be written as it stands (a count out of range, a stream the reader would
// refuse), or an empty string when it can: what a save or an export would write could never be
// opened again, so they refuse it instead and leave the old file as it was.
QString ChantDefect(const CNMADoc& doc);
// The count alone, for what is written from the notes without the rest of the chant.
QString NotationDefect(const CNotation& notation);
// "Cannot save FILE: the chant is damaged (WHY). The file was left as it was."
QString DamagedChantMessage(const QString& path, const QString& defect, bool save = true);

// On failure doc is left as it was.
ChantFileResult ReadChantFile(const QString& path, CNMADoc& doc);
// The whole file's bytes, compound or bare.
ChantFileResult ReadChantFileData(const QByteArray& file, CNMADoc& doc);
// Writes beside path, flushes it to disk, then replaces path; on failure message holds the
// system's reason and the old file is untouched.
ChantFileResult WriteChantFile(const QString& path, const CNMADoc& doc);

// The "Contents" stream alone.
ChantFileResult ReadChantStream(const QByteArray& contents, CNMADoc& doc);
QByteArray WriteChantStream(const CNMADoc& doc);
// The bytes of a whole chant file as WriteChantFile writes it; empty if it cannot be built.
QByteArray WriteChantFileData(const CNMADoc& doc, QString* error = nullptr);

} // namespace neumora
