// A clipboard block of any size and content, read as Paste reads it and pasted as it pastes, into a
// chant with notes and into a full one; the chant then saves, opens again and exports as GABC.
#include "ChantFile.h"
#include "Gabc.h"
#include "NMADoc.h"
#include "NoteClipboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// As the editor pastes: each record goes in front of the ones after it, at the insertion point.
void Paste(CNMADoc& doc, const QList<tagNoteDef>& records, int at)
{
    CNotation& n = doc.m_notation;
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        n.InsertNote(at, neumora::ContentOf(records[i]));
}

void PasteInto(int count, const QList<tagNoteDef>& records, int at)
{
    CNMADoc doc;
    // Filled at once and laid out once: one insertion at a time would lay the chant out each time.
    CNotation& store = doc.m_notation;
    for (int i = 0; i < count; ++i) {
        store.m_notes[i].glyph = GLYPH_PUNCTUM;
        store.m_notes[i].step = i % 9 - 4;
    }
    store.m_nCount = count;
    store.Layout();
    Paste(doc, records, std::clamp(at, 0, count));
    const CNotation& n = doc.m_notation;
    const int expected = std::min<qsizetype>(MAX_NOTES, count + records.size());
    if (n.m_nCount != expected || !neumora::ChantDefect(doc).isEmpty())
        std::abort();
    // Saved and opened again, the chant is the same, and it exports.
    const QByteArray stream = neumora::WriteChantStream(doc);
    CNMADoc again;
    if (!neumora::ReadChantStream(stream, again).ok || neumora::WriteChantStream(again) != stream)
        std::abort();
    (void)neumora::WriteGabc(again.m_notation, {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses where the paste goes; the rest is the block.
    const int at = size ? data[0] : 0;
    const QByteArray block = size ? QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)) : QByteArray();
    const QList<tagNoteDef> records = neumora::RecordsFromBlock(block);
    if (records.size() != block.size() / qsizetype(sizeof(tagNoteDef)))
        std::abort();
    PasteInto(3, records, at);
    PasteInto(MAX_NOTES - 1, records, at * 13);
    PasteInto(MAX_NOTES, records, at);
    return 0;
}
