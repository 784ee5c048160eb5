#pragma once
// A performance as a Standard MIDI File: format 0, one track, with the tempo and the voice set,
// so that any player (or a phone) plays the chant as Neumora does.
#include <QByteArray>
#include <QString>

class CPerformance;

namespace neumora {

// The file's bytes. tempo is beats per minute (one beat is a quarter note of the file),
// program the General MIDI voice 0 ... 127, name the track name (the chant's title).
QByteArray MidiFileBytes(const CPerformance& perf, int tempo, int program, const QString& name);

// Writes the bytes to path through a temporary file, so a failure leaves an existing file as it
// was; false with the reason in *error.
bool WriteMidiFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace neumora
