// Reading GABC: the header, then the body of syllables with their notes in parentheses.
#include "Gabc.h"

#include "Cp1252.h"
#include "GabcReader.h"
#include "Notation.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace neumora {

namespace gabc::reader {

GabcChant CReader::Read()
{
    // The whole text is checked before any parsing, so a binary file is refused at its first
    // control character rather than by a puzzling syntax error.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const char16_t c = m_text[i].unicode();
        if (IsGabcControl(c))
            throw ReadError{i, QStringLiteral("the file holds a control character (code %1): it is not GABC text").arg(int(c))};
    }
    // ReadHeader comes first because it sets m_bodyStart; Finish needs the complete records and
    // the clef.
    ReadHeader();
    ReadBody();
    Finish();
    m_chant.notes = m_losses.Messages([this](qsizetype pos) { return Where(pos); });
    return std::move(m_chant);
}

QString CReader::Where(qsizetype pos) const
{
    const qsizetype lineStart = pos > 0 ? m_text.lastIndexOf(u'\n', pos - 1) + 1 : 0;
    const qsizetype line = m_text.first(std::min(pos, m_text.size())).count(u'\n') + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(pos - lineStart + 1);
}

void CReader::Finish()
{
    // Place 6 is the letter g, counting from a as 0.
    GiveSpacersPitches(m_chant.records, StepOfPlace(6, m_chant.doClef, m_chant.clefLine));
    // Syllables after the last note have nowhere to stand but the end.
    for (GabcSyllable& s : m_chant.syllables)
        s.record = std::min(s.record, int(m_chant.records.size()));
}

} // namespace gabc::reader

namespace {

using namespace gabc::reader;

QString Decode(QByteArrayView bytes, CLosses& losses)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end an error too, instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Older files were written in the Western code page; their accented letters are worth keeping.
        text = DecodeCp1252(bytes);
        losses.Add(QStringLiteral("the file is not UTF-8 and was read as Windows-1252 text"), 0);
    }
    // Pairs go first; otherwise "\r\n" would become two breaks and the reported line numbers would
    // be too high.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

GabcReadResult ReadGabc(QByteArrayView bytes)
{
    GabcReadResult result;
    CLosses decodeLosses;
    CReader reader(Decode(bytes, decodeLosses));
    try {
        result.chant = reader.Read();
        result.ok = true;
        // The decoding note comes first: it explains whatever looks odd in the text.
        const QStringList decoding = decodeLosses.Messages([](qsizetype) { return QStringLiteral("line 1, column 1"); });
        result.chant.notes = decoding + result.chant.notes;
    } catch (const ReadError& e) {
        // The reader is declared outside the try so that it can still turn the position into a
        // line and column here; ok stays false.
        result.message = QStringLiteral("%1: %2.").arg(reader.Where(e.pos), e.message);
    }
    return result;
}

GabcReadResult ReadGabcFile(const QString& path)
{
    GabcReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString());
        return result;
    }
    if (file.size() > kMaxGabcFileSize) {
        result.message = QStringLiteral("%1 is too large to be a GABC chant (%2 MB).").arg(path).arg(file.size() >> 20);
        return result;
    }
    return ReadGabc(file.readAll());
}

void ApplyGabc(const GabcChant& chant, CNotation& notation)
{
    notation.ClearNotes();
    notation.m_strTitle = chant.title;
    notation.m_strMode = chant.mode;
    notation.m_strInitial = chant.initial;
    notation.SetClef(chant.doClef, chant.clefFlat, chant.clefLine);
    // ReadGabc refuses a chant above MAX_NOTES, but one built elsewhere may be longer; its excess
    // records are dropped without a message.
    const int count = int(std::min(chant.records.size(), size_t(MAX_NOTES)));
    std::copy_n(chant.records.begin(), count, notation.m_notes);
    notation.m_nCount = count;
    // Layout runs last, when clef, records and count are all in place.
    notation.Layout();
}

} // namespace neumora
