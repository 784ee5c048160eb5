#pragma once
// Notes on the system clipboard: raw 40-byte records one after the other, no header, under the
// format named "NeumoraFormat", so that every running copy of the program reads what another copied.
#include "NoteDef.h"

#include <QList>
#include <QString>

namespace neumora {

// The MIME name that carries the registered format of that name.
QString NoteClipboardFormat();

// The clipboard as the editing core uses it: the system's (SystemNoteClipboard), or another one in
// tests.
class INoteClipboard {
public:
    virtual ~INoteClipboard() = default;
    // Puts the records on the clipboard; false when the clipboard did not take them.
    virtual bool CopyRecords(const QList<tagNoteDef>& records) = 0;
    // The whole records of the clipboard's block (a remainder of fewer than 40 bytes is ignored);
    // none when the clipboard offers no notes.
    virtual QList<tagNoteDef> ReadRecords() const = 0;
    virtual bool HasRecords() const = 0;
};

// The system clipboard, under NoteClipboardFormat.
INoteClipboard& SystemNoteClipboard();
// The records of a block, only their content: glyph, flags, place in a neume and step. The boxes
// and gaps of another chant (or of another program) are never taken as given.
QList<tagNoteDef> RecordsFromBlock(const QByteArray& block);
QByteArray BlockFromRecords(const QList<tagNoteDef>& records);

} // namespace neumora
