/*
 * Turns a performance into the bytes of a MIDI file and stores such bytes on disk. Every note
 * becomes an on and an off event; the events are sorted by tick and written as distances from one
 * to the next. The track is built in a buffer of its own first, because its length stands in front
 * of it in the file.
 */
#include "MidiFile.h"

#include "Performance.h"

#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace neumora {

namespace {

constexpr int VELOCITY = 80;

struct tagMidiEvent
{
    int tick;
    int order;    // note-offs before note-ons at one tick, so a repeated key is struck again
    char status, key, velocity;
};

// Seven bits a byte, collected lowest first and written in reverse, with the high bit set on all
// but the last: 200 becomes 0x81 0x48. Five bytes hold any 32-bit value, and zero still writes one
// byte.
void PutVarLen(QByteArray& out, quint32 value)
{
    char buf[5];
    int n = 0;
    buf[n++] = char(value & 0x7F);
    while ((value >>= 7) != 0)
        buf[n++] = char(0x80 | (value & 0x7F));
    while (n > 0)
        out.append(buf[--n]);
}

void PutBigEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray Meta(int type, const QByteArray& data)
{
    QByteArray m;
    m.append(char(0xFF));
    m.append(char(type));
    PutVarLen(m, quint32(data.size()));
    m.append(data);
    return m;
}

} // namespace

QByteArray MidiFileBytes(const CPerformance& perf, int tempo, int program, const QString& name)
{
    tempo = std::clamp(tempo, CPerformance::MIN_TEMPO, CPerformance::MAX_TEMPO);
    program = std::clamp(program, 0, 127);

    std::vector<tagMidiEvent> events;
    events.reserve(size_t(perf.Notes().size()) * 2);
    int end = perf.EndTick();
    for (const tagPerfNote& n : perf.Notes()) {
        const char key = char(n.key);
        events.push_back({n.start, 1, char(0x90), key, char(VELOCITY)});
        events.push_back({n.start + n.length, 0, char(0x80), key, 0});
        end = std::max(end, n.start + n.length);
    }
    // The deltas below are unsigned, so the ticks must not run backwards.
    std::stable_sort(events.begin(), events.end(), [](const tagMidiEvent& a, const tagMidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray track;
    track.reserve(int(events.size()) * 6 + 64);
    PutVarLen(track, 0);
    track.append(Meta(0x03, name.toUtf8()));
    QByteArray usPerBeat;
    // Microseconds per quarter: a tempo of 120 gives 500000, the bytes 07 A1 20.
    PutBigEndian(usPerBeat, quint32(60000000 / tempo), 3);
    PutVarLen(track, 0);
    track.append(Meta(0x51, usPerBeat));
    PutVarLen(track, 0);
    track.append(char(0xC0));
    track.append(char(program));
    int last = 0;
    for (const tagMidiEvent& e : events) {
        PutVarLen(track, quint32(e.tick - last));
        track.append(e.status);
        track.append(e.key);
        track.append(e.velocity);
        last = e.tick;
    }
    // end was raised to the end of each note, so this distance is not negative.
    PutVarLen(track, quint32(end - last));
    track.append(Meta(0x2F, {}));

    QByteArray file("MThd");
    PutBigEndian(file, 6, 4);
    PutBigEndian(file, 0, 2);   // format 0
    PutBigEndian(file, 1, 2);   // one track
    PutBigEndian(file, CPerformance::TICKS_PER_BEAT, 2);
    file.append("MTrk");
    PutBigEndian(file, quint32(track.size()), 4);
    file.append(track);
    return file;
}

bool WriteMidiFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // commit() is reached only after a complete write; without it QSaveFile drops its temporary
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace neumora
