// Writes a chant with every kind of record that changes the melody into FOLDER/chant.nma, and
// the performance Neumora makes of it, transposed by PITCH, into FOLDER/expected.json, for an
// independent MIDI reader to compare with the exported file.
#include "ChantFile.h"
#include "NMADoc.h"
#include "Performance.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        QTextStream(stderr) << "usage: write_performance_sample FOLDER PITCH\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    CNMADoc doc;
    CNotation& n = doc.m_notation;
    n.m_strTitle = "Kyrie";
    n.SetClef(1, 1, 4);
    // The rows from CP_FIRST to CP_LAST form one neume, the first of them on steps 0, 1, 1. The
    // flat stands before a note on its own step 2, and that step returns after the pausa, so the
    // expected keys show how far the flat reaches.
    const struct { char glyph; int step, flags, part; } records[] = {
        {GLYPH_PUNCTUM, 0, 0, CP_FIRST}, {GLYPH_PUNCTUM, 1, 0, CP_INNER}, {GLYPH_PUNCTUM, 1, 0, CP_LAST},
        {GLYPH_FLAT, 2, 0, 0}, {GLYPH_PUNCTUM, 2, NF_DOT, 0}, {GLYPH_PAUSA_MINIMA, 0, 0, 0},
        {GLYPH_PUNCTUM, 2, NF_EPISEMA_UPPER, 0}, {GLYPH_LIQUESCENT, -1, 0, 0}, {GLYPH_CLEF_FA, 3, 0, 0},
        {GLYPH_QUILISMA, -3, 0, 0}, {GLYPH_NATURAL, -1, 0, 0}, {GLYPH_RHOMBUS, -1, 0, 0},
        {GLYPH_SPACER, 0, 0, 0}, {GLYPH_PAUSA_MAJOR, 0, 0, 0}, {GLYPH_PORRECTUS, 1, 0, CP_FIRST},
        {GLYPH_PUNCTUM, 0, 0, CP_LAST}, {GLYPH_DISTROPHA, 2, NF_DOT, 0}, {GLYPH_PUNCTUM, 6, 0, 0},
        {GLYPH_PAUSA_MAXIMA, 0, 0, 0},
    };
    for (const auto& r : records) {
        // Zeroed first, so the fields the table does not give are zero in each record.
        tagNoteDef d{};
        d.glyph = r.glyph;
        d.step = r.step;
        d.flags = r.flags;
        d.complexPart = r.part;
        // Inserting at the current count appends, which keeps the records in table order.
        n.InsertNote(n.m_nCount, d);
    }
    // Text that is not a number gives 0, which leaves the chant untransposed.
    const CPerformance perf = CPerformance::FromNotation(n, QString(argv[2]).toInt());
    QJsonArray notes;
    // One array per note: key, start and length, in the order the performance holds them.
    for (const tagPerfNote& e : perf.Notes())
        notes.append(QJsonArray{e.key, e.start, e.length});
    QFile expected(dir.filePath("expected.json"));
    const auto r = neumora::WriteChantFile(dir.filePath("chant.nma"), doc);
    // The checks run left to right and stop at the first failure, so expected.json is not opened
    // when the chant could not be written.
    if (!r.ok || !expected.open(QIODevice::WriteOnly)
        || expected.write(QJsonDocument(QJsonObject{{"notes", notes}, {"end", perf.EndTick()}}).toJson()) < 0) {
        QTextStream(stderr) << "cannot write the sample: " << r.message << "\n";
        return 1;
    }
    return 0;
}
