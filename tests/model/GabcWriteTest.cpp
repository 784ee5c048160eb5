// Writing the model as GABC, and that writing and reading again keep the chant.
#include "GabcTestSupport.h"
#include "RecordBuilders.h"

#include "Gabc.h"
#include "GabcVocabulary.h"
#include "Notation.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using namespace neumora;
using namespace neumora::test;

namespace {

std::unique_ptr<CNotation> StoreOf(const std::vector<tagNoteDef>& records)
{
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    for (const tagNoteDef& r : records)
        n->InsertNote(n->m_nCount, r);
    return n;
}

TEST(GabcWrite, AChantAsGabc)
{
    auto n = StoreOf({Record('M', 0), Record('M', 1, NF_VEPISEMA_FRONT_LONG, CP_FIRST), Record('M', 0, 0, CP_LAST),
        Record('M', 0, NF_VEPISEMA_FRONT_LONG, CP_FIRST), Record('M', -1, NF_DOT, CP_LAST), Record('F', 0),
        Record('D', 1), Record('M', 1, NF_EPISEMA_UPPER), Record(']', 0), Record('c', 2, NF_ICTUS), Record('B', 4),
        Record('Z', -1), Record('L', 0), Record('Y', 0), Record('l', 0, NF_EPISEMA_LOWER),
        Record('M', 0, NF_VEPISEMA_BACK_LONG), Record('I', 0)});
    n->m_strTitle = QStringLiteral("Ave (test)");
    const std::vector<GabcSyllable> syllables = {
        {QStringLiteral("ve"), 0, true, false}, {QStringLiteral("Ma"), 1, true, false},
        {QStringLiteral("rí(a)"), 3, true, true}, {QStringLiteral("*"), 5, true, true},
        {QStringLiteral("gra"), 6, true, false}, {QStringLiteral("ti"), 9, true, false},
        {QStringLiteral("a"), 11, true, true},
    };
    const GabcWriteResult w = WriteGabc(*n, syllables);
    EXPECT_EQ(w.text.toStdString(),
              "name: Ave (test);\nmode: 8;\nmode-differentia: a;\n%%\n"
              "(c3) Ave(h)Ma(ih)rí<v>(</v>a<v>)</v>(hg.) *(,) gra(ixi_/)ti(jhj')(c4)a(G/hr/hw/h~_0/hv)\n(::)\n");
    EXPECT_TRUE(w.notes.isEmpty()) << w.notes.join(u'\n').toStdString();

    // What GABC cannot say is named.
    auto odd = StoreOf({Record('K', 0), Record('M', 9), Record('M', 0, NF_VEPISEMA_FRONT | NF_MARK)});
    odd->m_strInitial.clear();
    const GabcWriteResult lossy = WriteGabc(*odd, {});
    EXPECT_FALSE(lossy.text.contains("initial-style")); // no syllable's letter could become an initial
    EXPECT_TRUE(lossy.text.contains("(c3) (h/m/h)")) << lossy.text.toStdString();
    EXPECT_EQ(lossy.notes.size(), 3) << lossy.notes.join(u'\n').toStdString();
}

TEST(GabcWrite, ALeadingStemIsPartOfTheNeumesShape)
{
    // Make Complex on a rising group sets the stem; a virga reversa is a note of its own.
    auto n = StoreOf({Record('M', 2, NF_VEPISEMA_FRONT_LONG, CP_FIRST), Record('M', 3, 0, CP_LAST),
        Record(GLYPH_VIRGA_REVERSA, 2, 0, CP_FIRST), Record('M', 0, 0, CP_INNER), Record('M', 2, 0, CP_LAST)});
    n->m_strInitial.clear();
    const GabcWriteResult w = WriteGabc(*n, {});
    EXPECT_TRUE(w.text.contains("(c3) (jk/jVhj)")) << w.text.toStdString();
    EXPECT_TRUE(w.notes.isEmpty()) << w.notes.join(u'\n').toStdString();
}

TEST(GabcWrite, ModeMarkingAndInitialWithoutLyrics)
{
    auto n = StoreOf({Record('M', 0)});
    n->m_strMode = QStringLiteral("Tonus peregrinus");
    n->m_strInitial = QStringLiteral("K");
    const GabcWriteResult w = WriteGabc(*n, {});
    EXPECT_TRUE(w.text.contains("annotation: Tonus peregrinus;\n")) << w.text.toStdString();
    EXPECT_TRUE(w.text.contains("(c3) K(h)")) << w.text.toStdString();
    const GabcReadResult back = ReadGabc(w.text);
    EXPECT_EQ(back.chant.mode, "Tonus peregrinus");
    EXPECT_EQ(back.chant.initial, "K");

    // A new chant's placeholders are not the chant's: no name, no initial over no lyrics.
    auto fresh = StoreOf({Record('M', 0)});
    const GabcWriteResult empty = WriteGabc(*fresh, {});
    EXPECT_TRUE(empty.text.startsWith("mode: 8;\nmode-differentia: a;\n%%\n(c3) (h)")) << empty.text.toStdString();
}

// A chant file's lyrics and title may hold control characters; GABC cannot, and its reader refuses a
// file that does: they are left out, and said to be.
TEST(GabcWrite, ControlCharactersAreLeftOut)
{
    auto n = StoreOf({Record('M', 0), Record('M', 1)});
    n->m_strTitle = QStringLiteral("Ave\x01 Maria");
    const GabcWriteResult w = WriteGabc(*n, {{QStringLiteral("A\x02ve"), 0, true, false}, {QStringLiteral("\x1f"), 1, true, true}});
    EXPECT_TRUE(w.text.contains("name: Ave Maria;\n")) << w.text.toStdString();
    EXPECT_TRUE(w.text.contains("Ave(h)")) << w.text.toStdString();
    const GabcReadResult back = ReadGabc(w.text);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    EXPECT_EQ(back.chant.records.size(), 2u);
    EXPECT_EQ(w.notes.filter(QStringLiteral("control characters")).size(), 2) << w.notes.join(u'\n').toStdString();
}

// ---- round trips ----------------------------------------------------------------------------------

// A chant of random records from what GABC can say, with syllables on some of the notes.
struct Generated {
    std::unique_ptr<CNotation> store;
    std::vector<GabcSyllable> syllables;
};

Generated Generate(quint32 seed)
{
    QRandomGenerator rng(seed);
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    const int isDo = rng.bounded(2), line = 1 + rng.bounded(4);
    n->SetClef(isDo, rng.bounded(2), line);
    const auto step = [&](int lowest = gabc::kLowestPlace) {
        return gabc::StepOfPlace(lowest + rng.bounded(gabc::kHighestPlace - lowest + 1), isDo, line);
    };
    // A leading stem is no mark: falling neumes have it, as their shape gives it.
    const int marks[] = {NF_DOT, NF_EPISEMA_UPPER, NF_EPISEMA_LOWER, NF_ICTUS, NF_VEPISEMA_BACK_LONG};
    const auto someMarks = [&](int allowed) {
        int f = 0;
        for (int m : marks)
            if ((allowed & m) && rng.bounded(5) == 0)
                f |= m;
        return f;
    };
    // Every note of one letter that GABC reads as it writes it, in the table's order; the punctum
    // twice as often.
    std::vector<char> shapes = {GLYPH_PUNCTUM};
    for (const tagNoteCharacter& c : kNoteCharacters) {
        const std::string_view written = c.gabc.written ? c.gabc.written : "", read = c.gabc.read ? c.gabc.read : "";
        if (c.kind == NC_NOTE && !read.empty() && read == written
            && std::count_if(read.begin(), read.end(), gabc::IsPitchLetter) == 1)
            shapes.push_back(c.glyph);
    }
    const auto shape = [&] { return shapes[rng.bounded(int(shapes.size()))]; };
    const int allMarks = NF_DOT | NF_EPISEMA_UPPER | NF_EPISEMA_LOWER | NF_ICTUS | NF_VEPISEMA_BACK_LONG;
    std::vector<tagNoteDef> records;
    const int items = 20 + rng.bounded(80);
    for (int k = 0; k < items; ++k) {
        switch (rng.bounded(10)) {
        case 0: records.push_back(Record(char(GLYPH_PAUSA_MINIMA + rng.bounded(4)), 0)); break;
        case 1: records.push_back(Record(rng.bounded(2) ? GLYPH_CLEF_DO : GLYPH_CLEF_FA, 1 + rng.bounded(4))); break;
        case 2: records.push_back(Record(rng.bounded(2) ? GLYPH_FLAT : GLYPH_NATURAL, step())); break;
        case 3: records.push_back(Record(GLYPH_PORRECTUS, step(gabc::kPorrectusDrop), someMarks(gabc::kPorrectusMarks))); break;
        case 4: records.push_back(Record(GLYPH_SPACER, 0)); break;
        case 5:
        case 6: {
            const int size = 2 + rng.bounded(3);
            std::vector<tagNoteDef> neume;
            for (int i = 0; i < size; ++i)
                neume.push_back(Record(shape(), step(), someMarks(allMarks), i == 0 ? CP_FIRST : i + 1 == size ? CP_LAST : CP_INNER));
            // The leading stem follows the contour; three plain puncta down two and back are a porrectus.
            if (size == 3 && neume[0].glyph == GLYPH_PUNCTUM)
                neume[0].glyph = GLYPH_RHOMBUS;
            if (gabc::ImpliedLeadingStem(neume[0], neume[1]))
                neume[0].flags |= NF_VEPISEMA_FRONT_LONG;
            records.insert(records.end(), neume.begin(), neume.end());
            break;
        }
        default: records.push_back(Record(shape(), step(), someMarks(allMarks))); break;
        }
    }
    gabc::GiveSpacersPitches(records, gabc::StepOfPlace(6, isDo, line));
    for (const tagNoteDef& r : records)
        n->InsertNote(n->m_nCount, r);

    Generated g;
    const QString letters = QStringLiteral("aeiouprstlmn");
    const QString odd = QStringLiteral("()[]{}<>%$*†æ");
    for (int i = 0; i < n->m_nCount; ++i) {
        if (!CanStartSyllable(n->m_notes[i]) || rng.bounded(3) == 0)
            continue;
        QString text;
        for (int c = 1 + rng.bounded(4); c > 0; --c)
            text += rng.bounded(8) ? letters[rng.bounded(letters.size())] : odd[rng.bounded(odd.size())];
        g.syllables.push_back({text, i, true, rng.bounded(2) == 0});
    }
    // A word may go on across a pausa or a clef; it ends with the chant.
    if (!g.syllables.empty())
        g.syllables.back().endsWord = true;
    n->m_strTitle = QStringLiteral("Chant %1").arg(seed);
    n->m_strInitial = rng.bounded(4) ? QString(QChar(u'A' + rng.bounded(26))) : QString();
    n->m_strInitial = rng.bounded(4) ? QString(QChar(u'A' + rng.bounded(26))) : QString();
    g.store = std::move(n);
    return g;
}

TEST(GabcRoundTrip, GeneratedChantsComeBackWithTheSameRecordsClefAndTexts)
{
    for (quint32 seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const Generated g = Generate(seed);
        const GabcWriteResult w = WriteGabc(*g.store, g.syllables);
        ASSERT_TRUE(w.notes.isEmpty()) << w.notes.join(u'\n').toStdString();
        const GabcReadResult back = ReadGabc(w.text);
        ASSERT_TRUE(back.ok) << back.message.toStdString() << "\n" << w.text.toStdString();
        EXPECT_TRUE(back.chant.notes.isEmpty()) << back.chant.notes.join(u'\n').toStdString();
        const auto again = Store(back.chant);
        ASSERT_EQ(Describe(Content(*again)), Describe(Content(*g.store))) << w.text.toStdString();
        EXPECT_EQ(std::memcmp(again->m_notes, g.store->m_notes, sizeof(tagNoteDef) * g.store->m_nCount), 0);
        EXPECT_EQ(again->m_bDoClef, g.store->m_bDoClef);
        EXPECT_EQ(again->m_bClefFlat, g.store->m_bClefFlat);
        EXPECT_EQ(again->m_nClefLine, g.store->m_nClefLine);
        EXPECT_EQ(again->m_strTitle, g.store->m_strTitle);
        EXPECT_EQ(again->m_strMode, g.store->m_strMode);
        EXPECT_EQ(again->m_strInitial, g.store->m_strInitial);
        std::vector<GabcSyllable> expected = g.syllables;
        // An initial without lyrics comes back as an empty first syllable at the first note.
        if (expected.empty() && !g.store->m_strInitial.isEmpty()) {
            for (int i = 0; i < g.store->m_nCount && expected.empty(); ++i)
                if (CanStartSyllable(g.store->m_notes[i]))
                    expected.push_back({QString(), i, true, true});
        } else if (!g.store->m_strInitial.isEmpty()) {
            // Notes before the first syllable: the initial is a syllable of its own on the first of them.
            for (int i = 0; i < expected.front().record; ++i) {
                const tagNoteDef& r = g.store->m_notes[i];
                const bool clefFlat = i > 0 && gabc::IsClefFlat(g.store->m_notes[i - 1], r, g.store->m_bDoClef, g.store->m_nClefLine);
                if ((gabc::IsNoteGlyph(r.glyph) || gabc::IsAccidental(r.glyph)) && CanStartSyllable(r) && !clefFlat) {
                    const auto barOrClef = [](const tagNoteDef& r) { return gabc::IsPausa(r.glyph) || gabc::IsClef(r.glyph); };
                    const bool ends = std::any_of(&g.store->m_notes[i + 1], &g.store->m_notes[expected.front().record], barOrClef);
                    expected.insert(expected.begin(), {QString(), i, true, ends});
                    break;
                }
            }
        }
        EXPECT_EQ(Syllables(back.chant.syllables), Syllables(expected)) << w.text.toStdString();
    }
}

TEST(GabcRoundTrip, GabcThroughTheStoreKeepsPitchesGroupsBarsAndSyllables)
{
    const QByteArray sources[] = {
        "name: Populus Sion;\nmode: 7;\n%%\n"
        "(c3) Pó(eh)pu(h)lus(h) Si(hi)on,(hgh.) *(;) ec(g..h/hihi)ce(e.) Dó(e)mi(eh)nus(h) (,)\n"
        "vé(h)ni(hg)et(hi) (;) ad(h) sal(hi)ván(h)das(gh) gen(h)tes:(hgh.) (:) "
        "et(ixi) au(jh)dí(ixhi)tam(hj) (z) fa(hhg)ci(hiHG)et(gh) (::)\n",
        // A first syllable all of whose text is the initial, with notes or without: the initial goes
        // back to its place, also after notes without words.
        "%%\nA() B\n",
        "%%\n(f) B\n",
        "%%\n(g) A(f)men(g)\n",
    };
    for (const QByteArray& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const GabcReadResult first = ReadGabc(source);
        ASSERT_TRUE(first.ok) << first.message.toStdString();
        const auto store = Store(first.chant);
        const GabcWriteResult written = WriteGabc(*store, first.chant.syllables);
        const GabcReadResult second = ReadGabc(written.text);
        ASSERT_TRUE(second.ok) << second.message.toStdString();
        EXPECT_EQ(Describe(second.chant.records), Describe(first.chant.records)) << written.text.toStdString();
        EXPECT_EQ(Syllables(second.chant.syllables), Syllables(first.chant.syllables));
        EXPECT_EQ(second.chant.title, first.chant.title);
        EXPECT_EQ(second.chant.mode, first.chant.mode);
        EXPECT_EQ(second.chant.initial, first.chant.initial);
        // Written once more, the text is the same: the writer is settled.
        EXPECT_EQ(WriteGabc(*Store(second.chant), second.chant.syllables).text, written.text);
    }
}

} // namespace
