// Edits file in, file out: a chant file is read, one edit is made through the editing core on its
// laid-out page, and the saved bytes are compared with a reference file. A change of what an edit
// or a save writes shows here as a changed file. After an intended change, run the test with
// NEUMORA_UPDATE_REFERENCES=1 to write the new references, and look at their difference before
// committing them.
#include "ChantEditor.h"
#include "ChantFile.h"
#include "ChantPage.h"
#include "NMADoc.h"
#include "Printers.h"
#include "RecordBuilders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using neumora::test::Record;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The band over the records [first, last] of one staff line, as a drag over them leaves it.
tagRect BandOver(const CChantEditor& editor, const CNotation& n, int first, int last)
{
    QPoint from, to;
    editor.StripToPoint(n.m_notes[first].rect.left + 1, 0, from);
    editor.StripToPoint(n.m_notes[last].rect.right - 1, 0, to);
    int line = 0, offset = 0;
    editor.Page().FindLineAtStripX(n.m_notes[first].rect.left, line, offset);
    const tagRect& notes = editor.Page().m_lines[line].rcNotes;
    return tagRect{from.x(), notes.top, to.x(), notes.bottom};
}

struct EditCase {
    const char* name;
    const char* chant;     // in examples/
    const char* reference; // tests/data/edits/REFERENCE.nma
    std::function<void(CChantEditor&, CNotation&)> edit;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditFiles : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditFiles, TheSavedChantIsTheReference)
{
    const EditCase& c = GetParam();
    CNMADoc doc;
    ASSERT_TRUE(neumora::ReadChantFile(QStringLiteral(NEUMORA_EXAMPLES_DIR "/%1").arg(c.chant), doc).ok);
    CChantPage page(&doc);
    page.LayoutPage();
    CChantEditor editor(&doc, page);
    c.edit(editor, doc.m_notation);
    const QByteArray saved = neumora::WriteChantFileData(doc);
    ASSERT_FALSE(saved.isEmpty());

    const QString reference = QStringLiteral(NEUMORA_TEST_DATA "/edits/%1.nma").arg(c.reference);
    if (qEnvironmentVariableIsSet("NEUMORA_UPDATE_REFERENCES")) {
        QFile out(reference);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(saved) == saved.size());
        GTEST_SKIP() << "wrote " << reference.toStdString();
    }
    const QByteArray expected = ReadFile(reference);
    ASSERT_FALSE(expected.isEmpty()) << reference.toStdString() << " is missing";
    if (saved == expected)
        return;
    // The bytes differ: the first record or text that does says where.
    CNMADoc want;
    ASSERT_TRUE(neumora::ReadChantFileData(expected, want).ok);
    const CNotation& a = doc.m_notation;
    const CNotation& b = want.m_notation;
    EXPECT_EQ(a.m_nCount, b.m_nCount);
    for (int i = 0; i < std::min(a.m_nCount, b.m_nCount); ++i)
        ASSERT_EQ(std::memcmp(&a.m_notes[i], &b.m_notes[i], sizeof(tagNoteDef)), 0)
            << "record " << i << ": " << ::testing::PrintToString(a.m_notes[i]) << " against "
            << ::testing::PrintToString(b.m_notes[i]);
    EXPECT_EQ(a.m_strLyrics, b.m_strLyrics);
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors, want.m_lyricAnchors.m_anchors);
    FAIL() << "the saved bytes differ from " << reference.toStdString();
}

const EditCase kCases[] = {
    {"kyrie_enter_punctum", "kyrie-xviii.nma", "kyrie-enter-punctum",
        [](CChantEditor& e, CNotation& n) {
            e.MoveInsertionPoint(n.m_notes[3].rect.left);
            e.EnterNote(GLYPH_PUNCTUM, 0, 2);
        }},
    {"kyrie_delete_pausa", "kyrie-xviii.nma", "kyrie-delete-pausa",
        [](CChantEditor& e, CNotation& n) {
            e.MoveInsertionPoint(n.m_notes[5].rect.left);
            e.DeleteKey();
        }},
    {"kyrie_make_simple", "kyrie-xviii.nma", "kyrie-make-simple",
        [](CChantEditor& e, CNotation& n) {
            ASSERT_TRUE(e.SelectTrackedRect(BandOver(e, n, 1, 2)));
            ASSERT_TRUE(e.IsSelectionComplex());
            e.ToggleComplex();
        }},
    {"kyrie_paste_at_end", "kyrie-xviii.nma", "kyrie-paste-at-end",
        [](CChantEditor& e, CNotation&) {
            e.EndKey();
            e.PasteRecords({Record(GLYPH_PUNCTUM, 1), Record(GLYPH_PAUSA_MAJOR, 0)});
        }},
    {"salve_fa_clef", "salve-regina.nma", "salve-fa-clef", [](CChantEditor& e, CNotation&) { e.SetClef(false, 3); }},
    // An older file is saved with the anchors of its lyrics added; an edit undone saves just that.
    {"salve_as_read", "salve-regina.nma", "salve-as-read", [](CChantEditor&, CNotation&) {}},
    {"salve_undone", "salve-regina.nma", "salve-as-read",
        [](CChantEditor& e, CNotation& n) {
            e.MoveInsertionPoint(n.m_notes[4].rect.left);
            e.BackspaceKey();
            e.Undo();
        }},
};

INSTANTIATE_TEST_SUITE_P(Chants, EditFiles, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
