#pragma once
// Notes on the system clipboard: raw 40-byte records one after the other, no header, under the
// format named "NeumoraFormat", so that every running copy of the program reads what another copied.
#include "NoteDef.h"

#include <QList>
#include <QString>

namespace neumora {

// The MIME name that carries the registered format of that name.
QString NoteClipboardFormat();

// Puts the records on the clipboard; false when the clipboard did not take them.
bool CopyRecords(const QList<tagNoteDef>& records);
// The whole records of the clipboard's block (a remainder of fewer than 40 bytes is ignored); none
// when the clipboard offers no notes.
QList<tagNoteDef> ReadRecords();
bool ClipboardHasRecords();
// The records of a block, only their content: glyph, flags, place in a neume and step. The boxes
// and gaps of another chant (or of another program) are never taken as given.
QList<tagNoteDef> RecordsFromBlock(const QByteArray& block);
QByteArray BlockFromRecords(const QList<tagNoteDef>& records);

} // namespace neumora
