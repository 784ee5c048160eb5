// Every row of the note characters' table against the places that take it: the chant font draws it,
// GABC writes and reads it as its spellings say, MEI reads its form as it, and its palette button
// enters it. Each row is a case of its own, so a new row is tested as it is added.
#include "Gabc.h"
#include "GabcVocabulary.h"
#include "InputBarFixture.h"
#include "MeiVocabulary.h"
#include "Notation.h"
#include "Palettes.h"

#include <QPainterPath>
#include <QRawFont>

#include <iterator>
#include <ostream>
#include <string>

void PrintTo(const tagNoteCharacter& c, std::ostream* os)
{
    *os << c.name << " ('" << c.glyph << "')";
}

using namespace neumora;

namespace {

class NoteCharacterTest : public InputBarTest, public ::testing::WithParamInterface<tagNoteCharacter> {
protected:
    const tagNoteCharacter& Row() const { return GetParam(); }
};

TEST_P(NoteCharacterTest, TheChantFontDrawsIt)
{
    const QRawFont raw(QStringLiteral(NEUMORA_BUILD_FONT_FILE), 39);
    ASSERT_TRUE(raw.isValid());
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(Row().glyph)));
    ASSERT_EQ(glyphs.size(), 1);
    ASSERT_NE(glyphs[0], 0u) << "no character at this code";
    // The spacer is room on the staff, and prints nothing.
    EXPECT_EQ(raw.pathForGlyph(glyphs[0]).isEmpty(), Row().kind == NC_SPACER);
}

// The row between two puncta at g, on the Do clef's third line.
std::unique_ptr<CNotation> StoreAround(const tagNoteDef& record)
{
    const int g = gabc::StepOfPlace(6, true, 3);
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    n->SetClef(true, false, 3);
    n->m_strInitial.clear();
    tagNoteDef punctum{};
    punctum.glyph = GLYPH_PUNCTUM;
    punctum.step = g;
    for (const tagNoteDef& r : {punctum, record, punctum})
        n->InsertNote(n->m_nCount, r);
    return n;
}

TEST_P(NoteCharacterTest, GabcWritesAndReadsItAsItsSpellingsSay)
{
    const tagGabcSpelling& spelling = Row().gabc;
    const int g = gabc::StepOfPlace(6, true, 3);
    tagNoteDef record{};
    record.glyph = Row().glyph;
    record.step = Row().kind == NC_CLEF ? 2 : Row().kind == NC_NOTE || Row().kind == NC_ACCIDENTAL ? g : 0;
    const GabcWriteResult w = WriteGabc(*StoreAround(record), {});
    // What the spelling loses, and only that, is named.
    EXPECT_EQ(w.notes.size(), spelling.loss ? 1 : 0) << w.notes.join(u'\n').toStdString();
    if (spelling.written) {
        EXPECT_TRUE(w.text.contains(spelling.written)) << w.text.toStdString();
    }

    // Read back, it is the row GABC reads its spelling as: itself, or the row of the same spelling.
    char expected = Row().glyph;
    if (spelling.written) {
        const tagNoteCharacter* reads = gabc::CharacterOfSpelling(QString::fromLatin1(spelling.written));
        ASSERT_TRUE(reads) << "nothing is read from \"" << spelling.written << "\"";
        expected = reads->glyph;
    }
    const GabcReadResult back = ReadGabc(w.text);
    ASSERT_TRUE(back.ok) << back.message.toStdString() << "\n" << w.text.toStdString();
    ASSERT_EQ(back.chant.records.size(), 3u) << w.text.toStdString();
    EXPECT_EQ(back.chant.records[1].glyph, expected) << w.text.toStdString();
    if (Row().kind == NC_NOTE || Row().kind == NC_ACCIDENTAL || Row().kind == NC_CLEF) {
        EXPECT_EQ(back.chant.records[1].step, record.step);
    }

    // Its own spelling, read in a chant, is the row.
    if (spelling.read) {
        const GabcReadResult read = ReadGabc(QByteArray("name: t;\n%%\n(c3) (") + spelling.read + ")");
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        ASSERT_EQ(read.chant.records.size(), 1u);
        EXPECT_EQ(read.chant.records[0].glyph, Row().glyph);
        EXPECT_EQ(read.chant.records[0].step, g);
    }
}

TEST_P(NoteCharacterTest, MeiReadsItsFormAsIt)
{
    const tagMeiForm& form = Row().mei;
    if (Row().kind != NC_NOTE || !form.read)
        GTEST_SKIP() << "not read from a form of its own";
    const auto text = [](const char* s) { return QString::fromLatin1(s); };
    EXPECT_EQ(mei::GlyphOfForm(text(form.modifier), text(form.tilt), text(form.curve), text(form.type)), Row().glyph);
}

TEST_P(NoteCharacterTest, ItsPaletteButtonEntersIt)
{
    const tagPaletteButton& button = Row().button;
    if (button.palette == PALETTE_NONE)
        GTEST_SKIP() << "in no palette";
    Announce(&view, 'B', 3);
    buttons->SetInputMode(button.palette);
    const QList<QAction*> actions = buttons->m_wndGlyphBar->actions();
    ASSERT_LT(button.place, actions.size());
    QAction* action = actions.at(button.place);
    EXPECT_EQ(action->toolTip(), QLatin1String(button.tooltip));
    EXPECT_FALSE(action->icon().pixmap(16, 16).isNull());

    Press(GlyphButton(button.place));
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(bar->CurrentGlyph(), Row().glyph);
    // The button is shown whole: five rows of three fit in the glyph bar, four above the modifier
    // buttons, so a palette that enters notes is full at twelve.
    const QRect place = GlyphButton(button.place)->geometry().translated(buttons->m_wndGlyphBar->pos());
    EXPECT_TRUE(buttons->m_wndGlyphBar->geometry().contains(place));
    if (EntersNotes(button.palette)) {
        EXPECT_LT(place.bottom(), buttons->m_wndModifierBar->y());
        for (QAction* modifier : buttons->m_wndModifierBar->actions())
            EXPECT_EQ(modifier->isVisible(), bool(Row().flags & NC_MARKS)) << modifier->toolTip().toStdString();
    }

    // The clefs are entered in the preview's left half, the rest in its right.
    ClickRow(4, button.palette == PALETTE_CLEFS ? 20 : 75);
    ASSERT_EQ(view.Notes().size(), 1u);
    EXPECT_EQ(view.Notes()[0].nGlyph, Row().glyph);
}

INSTANTIATE_TEST_SUITE_P(Rows, NoteCharacterTest,
    ::testing::ValuesIn(std::begin(kNoteCharacters), std::end(kNoteCharacters)),
    [](const ::testing::TestParamInfo<tagNoteCharacter>& info) { return std::string(info.param.name); });

} // namespace
