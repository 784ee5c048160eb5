// What the tests of the editing core share: a host that keeps hand-made staff lines, a clipboard
// of the test's own, and a chant's records as bytes.
#pragma once

#include "ChantEditor.h"
#include "NMADoc.h"
#include "NoteClipboard.h"
#include "RecordBuilders.h"

#include <QByteArray>

namespace neumora::test {

// Keeps the hand-made lines; commits as the view's editors do when nothing was typed.
class PlainHost : public IChantEditorHost {
public:
    explicit PlainHost(CNMADoc& doc) : m_doc(doc) {}
    void CommitTextFields() override { m_doc.NotationChanged(); }
    void UpdateLineCount() override {}
    void ReloadTexts() override { ++reloads; }
    void RebuildLayout() override { ++rebuilds; }
    void Invalidate(int) override {}
    int reloads = 0, rebuilds = 0;

private:
    CNMADoc& m_doc;
};

// A clipboard that holds records in memory, or refuses every copy as a clipboard another program
// took at once does.
class FakeClipboard : public INoteClipboard {
public:
    bool CopyRecords(const QList<tagNoteDef>& r) override
    {
        ++copies;
        if (refuse)
            return false;
        records = r;
        return true;
    }
    QList<tagNoteDef> ReadRecords() const override { return records; }
    bool HasRecords() const override { return !records.isEmpty(); }

    QList<tagNoteDef> records;
    bool refuse = false;
    int copies = 0;
};

// The document's records as bytes, to compare a store before and after.
inline QByteArray Records(const CNMADoc& doc)
{
    return RecordBytes(doc.m_notation);
}

} // namespace neumora::test
