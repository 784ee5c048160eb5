// Writes a sample chant into the folder given, for readers outside this program to check:
// sample.nma (the chant file, with lyric anchors) and sample.contents (the chant stream it should
// hold); and shape-N.cfb for each compound shape, listed in shapes.txt as "FILE NAME SIZE" a stream.
#include "ChantFile.h"
#include "CompoundShapes.h"
#include "NMADoc.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: write_sample FOLDER\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    CNMADoc doc;
    doc.m_notation.m_strTitle = QString::fromUtf8("Ave Maria ☧");
    doc.m_notation.m_strLyrics = "A-ve\n";
    doc.m_lyricAnchors.m_bKeepUnderNotes = true;
    doc.m_lyricAnchors.m_anchors = {{0, "A", true}, {1, "ve", false}};
    for (int i = 0; i < 300; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, NF_EPISEMA_UPPER, i % 11 - 5);
    const auto r = neumora::WriteChantFile(dir.filePath("sample.nma"), doc);
    QFile contents(dir.filePath("sample.contents"));
    if (!r.ok || !contents.open(QIODevice::WriteOnly)
        || contents.write(neumora::WriteChantStream(doc)) < 0) {
        QTextStream(stderr) << "cannot write the sample: " << r.message << "\n";
        return 1;
    }
    QFile list(dir.filePath("shapes.txt"));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    QTextStream lines(&list);
    const auto& shapes = neumora::test::CompoundShapes();
    for (size_t n = 0; n < shapes.size(); ++n) {
        const QString name = QStringLiteral("shape-%1.cfb").arg(n);
        QString why;
        const auto bytes = neumora::WriteCompoundFile(neumora::ChantClassId(), shapes[n].Streams(), &why);
        QFile file(dir.filePath(name));
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
            QTextStream(stderr) << "cannot write " << name << ": " << why << "\n";
            return 1;
        }
        for (const auto& [stream, size] : shapes[n].streams)
            lines << name << " " << stream << " " << size << "\n";
    }
    return 0;
}
