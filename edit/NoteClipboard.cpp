#include "NoteClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <optional>

namespace neumora {

QString NoteClipboardFormat()
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"NeumoraFormat\"");
}

QByteArray BlockFromRecords(const QList<tagNoteDef>& records)
{
    // Zero-filled first, so that the padding after the glyph carries nothing of this process.
    QByteArray block(records.size() * qsizetype(sizeof(tagNoteDef)), '\0');
    for (qsizetype i = 0; i < records.size(); ++i) {
        char* slot = block.data() + i * sizeof(tagNoteDef);
        std::memcpy(slot, &records[i], sizeof(tagNoteDef));
        std::memset(slot + offsetof(tagNoteDef, padding), 0, sizeof(tagNoteDef::padding));
    }
    return block;
}

QList<tagNoteDef> RecordsFromBlock(const QByteArray& block)
{
    QList<tagNoteDef> records;
    const qsizetype n = block.size() / qsizetype(sizeof(tagNoteDef));
    records.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const char* slot = block.constData() + i * sizeof(tagNoteDef);
        tagNoteDef r{};
        std::memcpy(&r.glyph, slot + offsetof(tagNoteDef, glyph), sizeof r.glyph);
        std::memcpy(&r.flags, slot + offsetof(tagNoteDef, flags), sizeof r.flags);
        std::memcpy(&r.complexPart, slot + offsetof(tagNoteDef, complexPart), sizeof r.complexPart);
        std::memcpy(&r.step, slot + offsetof(tagNoteDef, step), sizeof r.step);
        r.step = std::clamp(r.step, -MAX_STEP, MAX_STEP);
        // The box, the gap and the layout bits of a note are recomputed where the record goes in.
        records.append(r);
    }
    return records;
}

namespace {

class CSystemNoteClipboard : public INoteClipboard {
public:
    bool CopyRecords(const QList<tagNoteDef>& records) override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard || records.isEmpty())
            return false;
        auto* data = new QMimeData;
        data->setData(NoteClipboardFormat(), BlockFromRecords(records));
        clipboard->setMimeData(data);
        m_hasRecords.reset();
        // Only our own data back means the clipboard took it: when another program kept or took
        // the clipboard at once, the copy did not happen (and its data is not fetched to find out).
        return clipboard->mimeData() == data;
    }

    QList<tagNoteDef> ReadRecords() const override
    {
        const QMimeData* data = Offered();
        return data ? RecordsFromBlock(data->data(NoteClipboardFormat())) : QList<tagNoteDef>();
    }

    // Asked at every refresh of the Paste command, so after every keystroke; asking the clipboard
    // costs a round trip to the X server, and its answer changes only with the clipboard.
    bool HasRecords() const override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard != m_watched) {
            if (clipboard)
                QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [this] { m_hasRecords.reset(); });
            m_watched = clipboard;
            m_hasRecords.reset();
        }
        if (!m_hasRecords)
            m_hasRecords = Offered() != nullptr;
        return *m_hasRecords;
    }

private:
    mutable std::optional<bool> m_hasRecords;
    mutable QClipboard* m_watched = nullptr;   // whose changes clear the answer

    // The clipboard's data when it offers notes.
    static const QMimeData* Offered()
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        return data && data->hasFormat(NoteClipboardFormat()) ? data : nullptr;
    }
};

} // namespace

INoteClipboard& SystemNoteClipboard()
{
    static CSystemNoteClipboard clipboard;
    return clipboard;
}

} // namespace neumora
