// GABC in the model: what each element of the format becomes, what is refused and where, and
// that writing and reading again keep the chant.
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

namespace {

// A record as the tables below write it: glyph and step, then its marks ('.' dot, '^' upper and
// '_' lower episema, '\'' ictus, 'v' back and 'V' front stem); a complex neume in parentheses.
std::string Describe(const std::vector<tagNoteDef>& records)
{
    std::string out;
    for (const tagNoteDef& r : records) {
        if (!out.empty())
            out += ' ';
        // The parentheses come from complexPart alone, so a neume whose first or last part is
        // wrongly set shows up as an unbalanced group.
        if (r.complexPart == CP_FIRST)
            out += '(';
        out += r.glyph;
        out += std::to_string(r.step);
        // This list fixes the order of the marks in the text: (h'_.) and (h.'_) both print as
        // M0.^'. Flag bits that are not listed print nothing, so a difference in them has to be
        // caught elsewhere, as the memcmp of the round trip does.
        for (auto [bit, ch] : {std::pair{NF_DOT, '.'}, {NF_EPISEMA_UPPER, '^'}, {NF_EPISEMA_LOWER, '_'},
                               {NF_ICTUS, '\''}, {NF_VEPISEMA_BACK_LONG, 'v'}, {NF_VEPISEMA_FRONT_LONG, 'V'}})
            if (r.flags & bit)
                out += ch;
        if (r.complexPart == CP_LAST)
            out += ')';
    }
    return out;
}

GabcReadResult Read(const std::string& body, const std::string& header = "name: t;\n")
{
    return ReadGabc(QByteArray::fromStdString(header + "%%\n" + body));
}

std::string Records(const std::string& body)
{
    const GabcReadResult r = Read(body);
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // The comparison in the caller still runs after a failure here.
    EXPECT_TRUE(r.ok) << body << ": " << r.message.toStdString();
    return Describe(r.chant.records);
}

std::unique_ptr<CNotation> Store(const GabcChant& chant)
{
    auto n = std::make_unique<CNotation>();
    // The defaults go in first and the chant over them, so a field that ApplyGabc left alone would
    // show its default value in a comparison.
    n->SetDefaults();
    ApplyGabc(chant, *n);
    return n;
}

std::vector<tagNoteDef> Content(const CNotation& n)
{
    std::vector<tagNoteDef> out;
    for (int i = 0; i < n.m_nCount; ++i) {
        // Starts from zeros and takes over four fields, with the layout bits masked out of the
        // flags. The result can be described like records fresh from the reader.
        tagNoteDef r{};
        r.glyph = n.m_notes[i].glyph;
        r.flags = n.m_notes[i].flags & ~NF_LAYOUT_MASK;
        r.complexPart = n.m_notes[i].complexPart;
        r.step = n.m_notes[i].step;
        out.push_back(r);
    }
    return out;
}

std::string Syllables(const std::vector<GabcSyllable>& syllables)
{
    std::string out;
    // Each syllable prints as its text, "@", the index of its record, and then a space at a word's
    // end or "- " inside a word. Thus Pó(eh)pu(h) with the initial taken out begins "ó@0- pu@2- ",
    // as the first syllable has two notes.
    for (const GabcSyllable& s : syllables)
        out += s.text.toStdString() + "@" + std::to_string(s.record) + (s.endsWord ? " " : "- ");
    return out;
}

// The right column is the whole list of records, so a stray one fails too. An opening clef leaves
// no record, while a later one does, as B4 or C3. Counting from h as 0, g is -1 and j is 2: (jhj)
// falls two and returns, which makes the single glyph c at step 2, but (hgh) falls only one and
// stays three notes, the first with a front stem.
TEST(GabcRead, EveryElementOfTheMapping)
{
    // With the Do clef on line 3, h (the third line) is middle C, step 0.
    const std::pair<const char*, const char*> cases[] = {
        {"(c3) (h)", "M0"},
        {"(c4) (d)", "M-6"},                 // the lowest line under c4 is the D below middle C
        {"(f3) (f)", "M-6"},
        {"(cb3) (h)", "M0"},
        {"(h)", "M0"},                       // no clef: Gregorio's default c3
        {"(c3) (hr) (hR) (hr0)", "L0 L0 L0"},
        {"(c3) (H) (H0) (H1)", "Z0 Z0 Z0"},
        {"(c3) (hw) (hW)", "Y0 q0"},
        {"(c3) (h~) (h<) (h>) (hGF~)", "l0 e0 f0 (M0V Z-1 a-2)"},
        {"(c3) (hv) (hV) (jVhj)", "M0v v0 (v2 M0 M2)"},
        {"(c3) (hvv) (hs) (hss) (hsss)", "(M0v M0v) s0 t0 u0"},
        {"(c3) (h.) (h_) (h_0) (h_1) (h') (h'1)", "M0. M0^ M0_ M0^ M0' M0'"},
        {"(c3) (h'_.) (h.'_)", "M0.^' M0.^'"},
        {"(c3) (gh..)", "(M-1. M0.)"},       // a double dot marks both notes of the neume
        {"(c3) (ixi) (iyi) (ix?i)", "D1 M1 E1 M1 D1 M1"},
        {"(c3) (gh) (hg) (ghg)", "(M-1 M0) (M0V M-1) (M-1 M0 M-1)"},
        {"(c3) (jhj) (jhj.) (hgh) (jhjh)", "c2 c2. (M0V M-1 M0) (M2V M0 M2 M0)"},
        {"(c3) (ivHG)", "(M1v Z0 Z-1)"},     // a climacus opens with its virga, no second stem
        {"(c3) (g/h) (g h) (g!h) (g/0h) (g/[2]h)", "M-1 M0 M-1 M0 M-1 M0 M-1 M0 M-1 M0"},
        {"(c3) (g//h) (g///h) (g/) (c3//)", "M-1 ]0 M0 M-1 ]0 ]0 M0 M-1 ]-1 B3 ]-1 ]-1"},
        {"(c3) (,) (`) (,0) (;) (:) (::) (:?) (;3) (,5)", "F0 F9 F10 G0 H0 I0 H9 G3 F5"}, // a form in the step,
        {"(c3) (g,) (g;h)", "M-1 F0 M-1 G0 M0"},
        {"(c3) (h) (c4) (h) (f3) (h)", "M0 B4 M0 C3 M0"}, // places stay where the staff shows them
        {"(c3) (h) (cb4) (h)", "M0 B4 D1 M0"},
        {"(g) (c4) (g)", "M-1 B4 M-1"},      // a clef after the first note changes the implicit c3
        {"(c3) (h) (z) (Z) (z0) (z+) (h+) (g@h) (@[ghg])", "M0 (M-1 M0) (M-1 M0 M-1)"},
        {"(c3) (go) (gO) (-gh) (gqh) (g=) (g[ll:1]) (g|vi) (i#i) (gr3)", "o-1 p-1 (d-1 M0) (x-1 M0) M-1 M-1 M-1 M1 M-1"},
        {"(c3) (h%comment\ng)", "(M0V M-1)"},
        {"(c3) (h) % (g)\n(j)", "M0 M2"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(Records(body), expected) << body;
}

TEST(GabcRead, WhatHasNoEquivalentIsReported)
{
    const GabcReadResult r = Read("(c3) a(g=) b(g=)\nc(i#i) d<alt>x</alt>(g[oh:h])");
    ASSERT_TRUE(r.ok);
    const QString notes = r.chant.notes.join(u'\n');
    EXPECT_TRUE(notes.contains(QStringLiteral("linea (=) read as a plain note (2 times, first at line 3, column 9)")))
        << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("sharps left out"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("<alt>"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("attributes"))) << notes.toStdString();
    // A body with an equivalent for everything must give no message at all, or users would see
    // warnings for a faultless chant.
    EXPECT_TRUE(Read("(c3) a(g) (::)").chant.notes.isEmpty());
}

TEST(GabcRead, TitleModeInitialAndSyllables)
{
    const GabcReadResult r = Read("(c3) Pó(eh)pu(h)lus(h) Si(hi)on,(hgh.) *(;) ec(g..h/hihi)ce(e.) (::)",
                                  "name: Populus Sion;\nmode: 7;\noffice-part: Introitus;\n");
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.chant.title, "Populus Sion");
    EXPECT_EQ(r.chant.mode, "VII");
    EXPECT_EQ(r.chant.initial, "P");
    // The indexes count records, bars included: "on," starts at 6 and has three notes, so "*"
    // stands on the bar at 9. The six notes of "ec" fill 10 to 15, "ce" has 16 and the closing bar
    // 17, which makes the 18 checked below.
    EXPECT_EQ(Syllables(r.chant.syllables), "ó@0- pu@2- lus@3 Si@4- on,@6 *@9 ec@10- ce@16 ");
    EXPECT_EQ(r.chant.records.size(), 18u);
}

TEST(GabcRead, LyricText)
{
    // Many bodies begin with X(g) so that the initial is taken from the X and the text under test
    // keeps its letters. The X syllable stays in the list with empty text, hence the leading "@0".
    const std::pair<const char*, const char*> cases[] = {
        {"(c3) A(g)men.(h)", "@0- men.@1 "},                       // the initial comes out of the first syllable
        {"(c3) A(g) men.(h)", "@0 men.@1 "},
        {"(c3) <i>Ps.</i>(g) <b>Di</b>xit(h)", "s.@0 Dixit@1 "},
        {"(c3) P{o}(g)pu(h)", "o@0- pu@1 "},
        {"(c3) X(g) <sp>R/</sp>.(h) <sp>'ae</sp>(g) <sp>+</sp>(h) a<v>\\%</v>(g)", "@0 ℟.@1 ǽ@2 †@3 a%@4 "},
        {"(c3) X(g) Po(g)%c\npu(g) lus(g)", "@0 Po@1- pu@2 lus@3 "},  // a comment takes its line end
        {"(c3) X(g) ti-(h) (z) a(hi)", "@0 ti\u2011@1 a@2 "},     // a hyphen inside a syllable does not part it
        {"(c3) X(g) (;) Ky(f)(gh)(g) ri(f)e(g)", "@0 Ky@2 ri@6- e@7 "},
        {"(c3) X(g)  <i>T.P.</i>() Al(g)", "@0 T.P.@1 Al@2 "},       // text without notes has a place of its own
        {"(c3) X(g) a[the translation](g)", "@0 a@1 "},
        {"(c3) X(g) a(cb4 h)", "@0 a@3 "},                          // after the clef and its flat
        {"(c3) X(g) Ki(g)rie(h) e(g)", "@0 Ki@1- rie@2 e@3 "},
        {"(c3) X(g) ky(g) <unknown>(h)", "@0 ky@1 <unknown>@2 "},    // as Gregorio prints it
        {"(c3) X(g) <v>(</v>Non repetitur.)(h)", "@0 (Non\u00a0repetitur.)@1 "}, // a ")" in the text, notes after it
    };
    for (const auto& [body, expected] : cases) {
        const GabcReadResult r = Read(body);
        // Stops at the first body that is refused, as the syllables of a refused chant would say
        // nothing useful.
        ASSERT_TRUE(r.ok) << body << ": " << r.message.toStdString();
        EXPECT_EQ(Syllables(r.chant.syllables), expected) << body;
    }

    // Text on the opening clef alone is dropped, as Gregorio drops it; initial-style 0 keeps the letter.
    EXPECT_EQ(Syllables(Read("A(c4) men(g)").chant.syllables), "en@0 ");
    const GabcReadResult plain = Read("(c3) Po(g)", "name: t;\ninitial-style: 0;\n");
    // No initial is taken here, so the store gets an empty one and the first syllable below keeps
    // its P.
    EXPECT_EQ(plain.chant.initial, "");
    EXPECT_EQ(Syllables(plain.chant.syllables), "Po@0 ");
}

TEST(GabcRead, HeaderForms)
{
    // The notes stay the same in each call; what differs between the results comes from the header
    // alone.
    const auto header = [](const std::string& h) { return Read("(c3) (g)", h).chant; };
    // The value runs to the last semicolon of the line, so one inside a title survives.
    EXPECT_EQ(header("name: a;b;\n").title, "a;b");
    EXPECT_EQ(header("name: first;\nname: second;\n").title, "second");
    // Header names are matched with their case, so "Name" does not set the title.
    EXPECT_EQ(header("Name: not the title;\n").title, "");
    EXPECT_EQ(header("% a comment\nname: Ave; % a note after the value\nauthor: x;\n").title, "Ave");
    // A value may run over several lines until ";;", and the header after it must still be found.
    EXPECT_EQ(header("commentary: two\nlines;;\nname: after;\n").title, "after");
    EXPECT_EQ(header("mode: 8;\nmode-differentia: G;\n").mode, "VIII G");
    EXPECT_EQ(header("mode: 2;\nmode-modifier: t.;\n").mode, "II t.");
    EXPECT_EQ(header("mode: per.;\n").mode, "per.");
    // Annotations take precedence over the mode number. The first two are joined with a space and
    // the third is dropped.
    EXPECT_EQ(header("mode: 6;\nannotation: IN.;\nannotation: 6;\nannotation: x;\n").mode, "IN. 6");
}

TEST(GabcRead, FileEncodings)
{
    const QByteArray body = "name: Dé;\n%%\n(c3) Dé(g)us(h)\n";
    const GabcReadResult utf8 = ReadGabc(body);
    ASSERT_TRUE(utf8.ok);
    EXPECT_EQ(utf8.chant.title, "Dé");
    EXPECT_TRUE(utf8.chant.notes.isEmpty());

    // The byte order mark must be skipped; left in, it would become part of the first header's
    // name and the title would be lost.
    GabcReadResult bom = ReadGabc("\xEF\xBB\xBF" + body);
    EXPECT_EQ(bom.chant.title, "Dé");
    // Windows line ends must change neither the headers nor the lyrics, so the carriage returns
    // may not end up in a syllable.
    QByteArray crlf = body;
    crlf.replace("\n", "\r\n");
    const GabcReadResult windows = ReadGabc(crlf);
    ASSERT_TRUE(windows.ok) << windows.message.toStdString();
    EXPECT_EQ(Syllables(windows.chant.syllables), "é@0- us@1 ");

    // Latin-1 bytes are not UTF-8: read as the Western code page, and said so.
    const GabcReadResult latin = ReadGabc("name: D\xE9;\n%%\n(c3) D\xE9(g)");
    ASSERT_TRUE(latin.ok);
    EXPECT_EQ(latin.chant.title, "Dé");
    // Needed before first() below, which must not be called on an empty list.
    ASSERT_FALSE(latin.chant.notes.isEmpty());
    EXPECT_TRUE(latin.chant.notes.first().contains(QStringLiteral("not UTF-8")));
}

TEST(GabcRead, DamagedFilesNameTheLineAndColumn)
{
    const std::pair<const char*, const char*> cases[] = {
        {"name: t;\n%%\n(c3) Po(g", "line 3, column 8: \"(\" without \")\""},
        {"name: t;\n%%\n(c3) Po(g (h)", "line 3, column 11: \"(\" inside notes"},
        {"name: t;\n%%\n(c5) Po(g)", "line 3, column 2: unknown clef \"c5\""},
        {"name: t;\n%%\n(c3) Po(gn)", "line 3, column 10: the pitch \"n\" lies above"},
        {"name: t;\n%%\n(c3)\nPo(gt)", "line 4, column 5: \"t\" is not a GABC note"},
        {"name: t;\n%%\n(c3) Po(.)", "line 3, column 9: the mark \".\" has no note"},
        {"name: t;\n%%\n(c3) Po)", "line 3, column 8: \")\" without \"(\""},
        {"name: t;\n%%\n(c3) Po(g[ll:1)", "line 3, column 10: \"[\" without \"]\""},
        {"name t;\n%%\n(g)", "line 1, column 1: a header line has the form"},
        {"name: t\n%%\n(g)", "line 1, column 1: the header \"name\" has no \";\""},
        {"name: t;\n(g)", "line 2, column 1: notes begin before a line \"%%\""},
        {"name: t;\n", "line 2, column 1: no line \"%%\""},
        {"name: t;\nstaff-lines: 6;\n%%\n(g)", "line 2, column 1: the chant has 6 staff lines"},
        {"name: t;\nstaff-lines: 5;\n%%\n(c4) (gn)", "line 4, column 8: the pitch \"n\" lies above the four-line staff"},
        {"\x01\x02\x03\xff\xfe", "line 1, column 1: the file holds a control character"},
    };
    for (const auto& [text, expected] : cases) {
        const GabcReadResult r = ReadGabc(QByteArray(text));
        EXPECT_FALSE(r.ok) << text;
        // Looks for a part of the message, so the expected text may stop before the message does.
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(expected))) << text << "\n  gave: " << r.message.toStdString();
    }
}

TEST(GabcRead, MoreRecordsThanTheStoreHoldsIsRefusedWhole)
{
    // About 5 MB of notes: far over the store's capacity.
    QByteArray big = "name: long;\n%%\n(c3) ";
    // At five bytes for each "a(g) " this gives about a million notes.
    while (big.size() < 5 * 1024 * 1024)
        big += "a(g) ";
    const GabcReadResult r = ReadGabc(big);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("more than 3276"))) << r.message.toStdString();
    // A refused file leaves no partial chant behind that a caller could apply by mistake.
    EXPECT_TRUE(r.chant.records.empty());

    QByteArray full = "name: full;\n%%\n(c3) ";
    // The limit itself is still accepted. The opening clef takes no place in the store, otherwise
    // this file would be one record over.
    for (int i = 0; i < MAX_NOTES; ++i)
        full += "(g)";
    const GabcReadResult exact = ReadGabc(full);
    ASSERT_TRUE(exact.ok) << exact.message.toStdString();
    EXPECT_EQ(Store(exact.chant)->m_nCount, MAX_NOTES);
}

TEST(GabcRead, ApplyReplacesTheStoreContent)
{
    const GabcReadResult r = Read("(f2) Ky(c)(dc) (;)", "name: Kyrie;\nannotation: Kyrie XI;\n");
    ASSERT_TRUE(r.ok);
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    // A note from before, which must be gone after ApplyGabc: the count of 4 below is made up of
    // c, d, c and the bar.
    n->AddNote(0, GLYPH_PUNCTUM, 0, 3);
    ApplyGabc(r.chant, *n);
    EXPECT_EQ(n->m_strTitle, "Kyrie");
    // The header has no mode, so the annotation alone becomes the mode text.
    EXPECT_EQ(n->m_strMode, "Kyrie XI");
    EXPECT_EQ(n->m_strInitial, "K");
    int isDo, flat, line;
    n->GetClef(isDo, flat, line);
    EXPECT_EQ(isDo, 0);
    EXPECT_EQ(line, 2);
    ASSERT_EQ(n->m_nCount, 4);
    // Laid out: the c of f2 lies in the space under the staff.
    EXPECT_EQ(n->m_notes[0].rect.bottom, -100);
    EXPECT_EQ(n->m_notes[3].glyph, GLYPH_PAUSA_MINOR);
}

// ---- writing ------------------------------------------------------------------------------------

tagNoteDef Rec(char glyph, int step, int complexPart = CP_SINGLE, int flags = 0)
{
    // Zeroed first, so that fields not set below, such as the rect, hold no leftover values.
    tagNoteDef r{};
    r.glyph = glyph;
    r.step = step;
    r.complexPart = complexPart;
    r.flags = flags;
    return r;
}

std::unique_ptr<CNotation> StoreOf(const std::vector<tagNoteDef>& records)
{
    auto n = std::make_unique<CNotation>();
    // The writer tests below lean on these defaults: the c3 clef, a mode that is written as 8 with
    // the differentia a, and the initial A.
    n->SetDefaults();
    for (const tagNoteDef& r : records)
        n->InsertNote(n->m_nCount, r);
    return n;
}

TEST(GabcWrite, AChantAsGabc)
{
    // The records cover single notes, neumes, bars, an accidental, a spacer, a clef change and the
    // marks. The front stems on the two falling pairs follow from their shape and have no sign of
    // their own in the expected text.
    auto n = StoreOf({Rec('M', 0), Rec('M', 1, CP_FIRST, NF_VEPISEMA_FRONT_LONG), Rec('M', 0, CP_LAST), Rec('M', 0, CP_FIRST, NF_VEPISEMA_FRONT_LONG),
                      Rec('M', -1, CP_LAST, NF_DOT), Rec('F', 0), Rec('D', 1), Rec('M', 1, CP_SINGLE, NF_EPISEMA_UPPER),
                      Rec(']', 0), Rec('c', 2, CP_SINGLE, NF_ICTUS), Rec('B', 4), Rec('Z', -1), Rec('L', 0), Rec('Y', 0),
                      Rec('l', 0, CP_SINGLE, NF_EPISEMA_LOWER), Rec('M', 0, CP_SINGLE, NF_VEPISEMA_BACK_LONG), Rec('I', 0)});
    n->m_strTitle = QStringLiteral("Ave (test)");
    // The numbers are places in the record list above: "ti" sits on the porrectus at 9 and "a" on
    // the first note after the clef at 10. The parentheses in the third text would open a group of
    // notes if written bare, so they must come out wrapped in <v>.
    const std::vector<GabcSyllable> syllables = {
        {QStringLiteral("ve"), 0, true, false}, {QStringLiteral("Ma"), 1, true, false},
        {QStringLiteral("rí(a)"), 3, true, true}, {QStringLiteral("*"), 5, true, true},
        {QStringLiteral("gra"), 6, true, false}, {QStringLiteral("ti"), 9, true, false},
        {QStringLiteral("a"), 11, true, true},
    };
    const GabcWriteResult w = WriteGabc(*n, syllables);
    // The whole text is compared. The A of "Ave" is the store's initial put back before "ve". The
    // last syllable's five single notes are parted by "/" so that they do not read back as one
    // neume. An upper episema is written "_" and a lower one "_0".
    EXPECT_EQ(w.text.toStdString(),
              "name: Ave (test);\nmode: 8;\nmode-differentia: a;\n%%\n"
              "(c3) Ave(h)Ma(ih)rí<v>(</v>a<v>)</v>(hg.) *(,) gra(ixi_/)ti(jhj') (c4) a(G/hr/hw/h~_0/hv)\n(::)\n");
    EXPECT_TRUE(w.notes.isEmpty()) << w.notes.join(u'\n').toStdString();

    // What GABC cannot say is named.
    auto odd = StoreOf({Rec('K', 0), Rec('M', 9), Rec('M', 0, CP_SINGLE, NF_VEPISEMA_FRONT | NF_MARK)});
    // With no initial and no syllables, the notes follow the clef directly, which keeps the
    // expected text short.
    odd->m_strInitial.clear();
    const GabcWriteResult lossy = WriteGabc(*odd, {});
    EXPECT_FALSE(lossy.text.contains("initial-style")); // no syllable's letter could become an initial
    // Step 9 lies above what can be written and comes out as m, five steps above h. With the odd
    // glyph and the flags of the last record that makes the three messages counted below.
    EXPECT_TRUE(lossy.text.contains("(c3) (h/m/h)")) << lossy.text.toStdString();
    EXPECT_EQ(lossy.notes.size(), 3) << lossy.notes.join(u'\n').toStdString();
}

TEST(GabcWrite, ALeadingStemIsPartOfTheNeumesShape)
{
    // Make Complex on a rising group sets the stem; a virga reversa is a note of its own.
    auto n = StoreOf({Rec('M', 2, CP_FIRST, NF_VEPISEMA_FRONT_LONG), Rec('M', 3, CP_LAST), Rec(GLYPH_VIRGA_REVERSA, 2, CP_FIRST),
                      Rec('M', 0, CP_INNER), Rec('M', 2, CP_LAST)});
    // Cleared so that no letter stands between the clef and the first group of notes.
    n->m_strInitial.clear();
    const GabcWriteResult w = WriteGabc(*n, {});
    // The front stem on the rising pair is neither written nor reported, while the virga reversa
    // keeps its V. The "/" holds the two neumes apart.
    EXPECT_TRUE(w.text.contains("(c3) (jk/jVhj)")) << w.text.toStdString();
    EXPECT_TRUE(w.notes.isEmpty()) << w.notes.join(u'\n').toStdString();
}

TEST(GabcWrite, ModeMarkingAndInitialWithoutLyrics)
{
    auto n = StoreOf({Rec('M', 0)});
    n->m_strMode = QStringLiteral("Tonus peregrinus");
    n->m_strInitial = QStringLiteral("K");
    const GabcWriteResult w = WriteGabc(*n, {});
    // A mode that is not a number with an addition goes out as an annotation, which the reader
    // turns back into the mode text.
    EXPECT_TRUE(w.text.contains("annotation: Tonus peregrinus;\n")) << w.text.toStdString();
    // With no lyrics to carry it, the initial is written as text on the first note; the reader
    // then takes it out again.
    EXPECT_TRUE(w.text.contains("(c3) K(h)")) << w.text.toStdString();
    const GabcReadResult back = ReadGabc(w.text);
    EXPECT_EQ(back.chant.mode, "Tonus peregrinus");
    EXPECT_EQ(back.chant.initial, "K");

    // A new chant's placeholders are not the chant's: no name, no initial over no lyrics.
    auto fresh = StoreOf({Rec('M', 0)});
    const GabcWriteResult empty = WriteGabc(*fresh, {});
    // The text must start with the mode, so the default title is not written as a name, and
    // nothing may stand between the clef and the note.
    EXPECT_TRUE(empty.text.startsWith("mode: 8;\nmode-differentia: a;\n%%\n(c3) (h)")) << empty.text.toStdString();
}

// A chant file's lyrics and title may hold control characters; GABC cannot, and its reader refuses a
// file that does: they are left out, and said to be.
TEST(GabcWrite, ControlCharactersAreLeftOut)
{
    auto n = StoreOf({Rec('M', 0), Rec('M', 1)});
    n->m_strTitle = QStringLiteral("Ave\x01 Maria");
    // The second syllable consists of a control character alone, so nothing remains of its text.
    // Its note must still come back, as the record count below shows.
    const GabcWriteResult w = WriteGabc(*n, {{QStringLiteral("A\x02ve"), 0, true, false}, {QStringLiteral("\x1f"), 1, true, true}});
    EXPECT_TRUE(w.text.contains("name: Ave Maria;\n")) << w.text.toStdString();
    EXPECT_TRUE(w.text.contains("Ave(h)")) << w.text.toStdString();
    const GabcReadResult back = ReadGabc(w.text);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    EXPECT_EQ(back.chant.records.size(), 2u);
    // Three characters are dropped but two messages are expected, so the losses are not reported
    // one by one.
    EXPECT_EQ(w.notes.filter(QStringLiteral("control characters")).size(), 2) << w.notes.join(u'\n').toStdString();
}

// ---- round trips ----------------------------------------------------------------------------------

// A chant of random records from what GABC can say, with syllables on some of the notes.
struct Generated {
    // The writer takes lyrics separately from the store, so both are kept here. The record numbers
    // of the syllables are indexes into this store's notes.
    std::unique_ptr<CNotation> store;
    std::vector<GabcSyllable> syllables;
};

// Builds a chant in a fixed order: clef, records, pitches of the spacers, syllables, title and
// initial. The draws come from one generator, so a seed gives the same chant again, and a draw
// added or removed changes what comes after it. The content must stay within what the writer can
// say without loss, because the round trip expects no messages and identical records.
Generated Generate(quint32 seed)
{
    QRandomGenerator rng(seed);
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    const int isDo = rng.bounded(2), line = 1 + rng.bounded(4);
    n->SetClef(isDo, rng.bounded(2), line);
    // Draws a place between the floor and the highest one, both included, which is why 1 is added
    // to the bound. The place is then turned into a step under the chosen clef, so that the pitch
    // can be written whatever the clef is.
    const auto step = [&](int lowest = gabc::kLowestPlace) {
        return gabc::StepOfPlace(lowest + rng.bounded(gabc::kHighestPlace - lowest + 1), isDo, line);
    };
    // A leading stem is no mark: falling neumes have it, as their shape gives it.
    const int marks[] = {NF_DOT, NF_EPISEMA_UPPER, NF_EPISEMA_LOWER, NF_ICTUS, NF_VEPISEMA_BACK_LONG};
    // Each allowed mark is set with a chance of one in five. Marks that are not allowed use up no
    // draw.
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
        // A table entry may lack either text. The null is replaced by an empty string, as a
        // string_view must not be built from a null pointer.
        const std::string_view written = c.gabc.written ? c.gabc.written : "", read = c.gabc.read ? c.gabc.read : "";
        // Keeps the notes whose written form is also the form that is read, with exactly one pitch
        // letter. A glyph that needs several letters is left out here; the porrectus has a case of
        // its own below.
        if (c.kind == NC_NOTE && !read.empty() && read == written
            && std::count_if(read.begin(), read.end(), gabc::IsPitchLetter) == 1)
            shapes.push_back(c.glyph);
    }
    const auto shape = [&] { return shapes[rng.bounded(int(shapes.size()))]; };
    const int allMarks = NF_DOT | NF_EPISEMA_UPPER | NF_EPISEMA_LOWER | NF_ICTUS | NF_VEPISEMA_BACK_LONG;
    std::vector<tagNoteDef> records;
    const int items = 20 + rng.bounded(80);
    for (int k = 0; k < items; ++k) {
        // Ten equal outcomes: bar, clef, accidental, porrectus and spacer take one each, neumes
        // two, and single notes the remaining three.
        switch (rng.bounded(10)) {
        // Counts on the four bar glyphs having consecutive codes, starting at GLYPH_PAUSA_MINIMA.
        case 0: records.push_back(Rec(char(GLYPH_PAUSA_MINIMA + rng.bounded(4)), 0)); break;
        // For a clef the step holds the staff line, 1 to 4, not a pitch.
        case 1: records.push_back(Rec(rng.bounded(2) ? GLYPH_CLEF_DO : GLYPH_CLEF_FA, 1 + rng.bounded(4))); break;
        case 2: records.push_back(Rec(rng.bounded(2) ? GLYPH_FLAT : GLYPH_NATURAL, step())); break;
        // The floor differs from that of other notes because the middle note of a porrectus lies
        // two below its step. The marks are limited to those this glyph can carry.
        case 3: records.push_back(Rec(GLYPH_PORRECTUS, step(gabc::kPorrectusDrop), CP_SINGLE, someMarks(gabc::kPorrectusMarks))); break;
        // The 0 is a placeholder; GiveSpacersPitches fills in the step once the neighbouring
        // records are known.
        case 4: records.push_back(Rec(GLYPH_SPACER, 0)); break;
        case 5:
        case 6: {
            // Two to four notes, so there is a first and a last one and up to two inner ones.
            const int size = 2 + rng.bounded(3);
            std::vector<tagNoteDef> neume;
            for (int i = 0; i < size; ++i)
                neume.push_back(Rec(shape(), step(), i == 0 ? CP_FIRST : i + 1 == size ? CP_LAST : CP_INNER, someMarks(allMarks)));
            // The leading stem follows the contour; three plain puncta down two and back are a porrectus.
            if (size == 3 && neume[0].glyph == GLYPH_PUNCTUM)
                neume[0].glyph = GLYPH_RHOMBUS;
            // Asked after the swap to a rhombus above, since the answer must fit the glyph that is
            // stored. Without the flag the reader would add a stem that the original lacks, and
            // the records would differ.
            if (gabc::ImpliedLeadingStem(neume[0], neume[1]))
                neume[0].flags |= NF_VEPISEMA_FRONT_LONG;
            records.insert(records.end(), neume.begin(), neume.end());
            break;
        }
        default: records.push_back(Rec(shape(), step(), CP_SINGLE, someMarks(allMarks))); break;
        }
    }
    // Reading gives a spacer the step of a note nearby: (g//h) yields ]0 and (g/) yields ]-1. The
    // generated records need the same steps, and they need them before they are inserted into the
    // store.
    gabc::GiveSpacersPitches(records, gabc::StepOfPlace(6, isDo, line));
    for (const tagNoteDef& r : records)
        n->InsertNote(n->m_nCount, r);

    Generated g;
    const QString letters = QStringLiteral("aeiouprstlmn");
    // Characters that mean something in GABC, with two beyond ASCII. About one character in eight
    // is drawn from here, so the escaping is exercised in many chants.
    const QString odd = QStringLiteral("()[]{}<>%$*†æ");
    for (int i = 0; i < n->m_nCount; ++i) {
        // A third of the possible places stay without a syllable, which gives syllables of several
        // groups and notes before the first text.
        if (!CanStartSyllable(n->m_notes[i]) || rng.bounded(3) == 0)
            continue;
        QString text;
        for (int c = 1 + rng.bounded(4); c > 0; --c)
            text += rng.bounded(8) ? letters[rng.bounded(letters.size())] : odd[rng.bounded(odd.size())];
        g.syllables.push_back({text, i, true, rng.bounded(2) == 0});
    }
    // A word ends at a pausa or clef, and with the chant.
    for (size_t k = 0; k < g.syllables.size(); ++k) {
        // The search runs from the record after the syllable up to and including the next
        // syllable's record. With syllables at 3 and 6 it looks at 4, 5 and 6, so a next syllable
        // that itself stands on a bar also ends the word. For the last one, the min keeps the
        // index inside the store.
        const int end = k + 1 < g.syllables.size() ? g.syllables[k + 1].record : n->m_nCount;
        for (int i = g.syllables[k].record + 1; i <= std::min(end, n->m_nCount - 1); ++i)
            if (gabc::IsPausa(n->m_notes[i].glyph) || gabc::IsClef(n->m_notes[i].glyph))
                g.syllables[k].endsWord = true;
        // A syllable on a bar is a word of its own, and the last one has nothing to be joined to.
        // A random "inside a word" here could not survive the trip.
        if (gabc::IsPausa(n->m_notes[g.syllables[k].record].glyph) || k + 1 == g.syllables.size())
            g.syllables[k].endsWord = true;
    }
    // Differs from the default title, which the writer would leave out as a placeholder.
    n->m_strTitle = QStringLiteral("Chant %1").arg(seed);
    n->m_strInitial = rng.bounded(4) ? QString(QChar(u'A' + rng.bounded(26))) : QString();
    n->m_strInitial = rng.bounded(4) ? QString(QChar(u'A' + rng.bounded(26))) : QString();
    g.store = std::move(n);
    return g;
}

TEST(GabcRoundTrip, GeneratedChantsComeBackWithTheSameRecordsClefAndTexts)
{
    for (quint32 seed = 1; seed <= 200; ++seed) {
        // Names the seed in a failure, which is enough to build the same chant again with
        // Generate.
        SCOPED_TRACE(seed);
        const Generated g = Generate(seed);
        const GabcWriteResult w = WriteGabc(*g.store, g.syllables);
        // A message would mean that the generator made something GABC cannot say, and the
        // comparisons below would then prove nothing.
        ASSERT_TRUE(w.notes.isEmpty()) << w.notes.join(u'\n').toStdString();
        const GabcReadResult back = ReadGabc(w.text);
        ASSERT_TRUE(back.ok) << back.message.toStdString() << "\n" << w.text.toStdString();
        EXPECT_TRUE(back.chant.notes.isEmpty()) << back.chant.notes.join(u'\n').toStdString();
        const auto again = Store(back.chant);
        // Compared as text first, since a failure then shows which record differs. Passing also
        // means that both stores hold the same number of records, which the memcmp below relies
        // on.
        ASSERT_EQ(Describe(Content(*again)), Describe(Content(*g.store))) << w.text.toStdString();
        // Compares the full records with the rects and layout flags, so reading must end in the
        // same layout as inserting the notes one by one.
        EXPECT_EQ(std::memcmp(again->m_notes, g.store->m_notes, sizeof(tagNoteDef) * g.store->m_nCount), 0);
        EXPECT_EQ(again->m_bDoClef, g.store->m_bDoClef);
        EXPECT_EQ(again->m_bClefFlat, g.store->m_bClefFlat);
        EXPECT_EQ(again->m_nClefLine, g.store->m_nClefLine);
        EXPECT_EQ(again->m_strTitle, g.store->m_strTitle);
        EXPECT_EQ(again->m_strMode, g.store->m_strMode);
        EXPECT_EQ(again->m_strInitial, g.store->m_strInitial);
        // The generated list is not quite what comes back: the initial needs a syllable to be
        // written on, and where the lyrics offer none at the start, the reader returns one with
        // empty text.
        std::vector<GabcSyllable> expected = g.syllables;
        // An initial without lyrics comes back as an empty first syllable at the first note.
        if (expected.empty() && !g.store->m_strInitial.isEmpty()) {
            // The loop ends as soon as one syllable is in the list, so just the first record that
            // can start a syllable gets it.
            for (int i = 0; i < g.store->m_nCount && expected.empty(); ++i)
                if (CanStartSyllable(g.store->m_notes[i]))
                    expected.push_back({QString(), i, true, true});
        } else if (!g.store->m_strInitial.isEmpty()) {
            // Notes before the first syllable: the initial is a syllable of its own on the first of them.
            for (int i = 0; i < expected.front().record; ++i) {
                const tagNoteDef& r = g.store->m_notes[i];
                // A bar can carry a syllable too, so it is ruled out here explicitly; the initial
                // goes on a note or an accidental.
                if ((gabc::IsNoteGlyph(r.glyph) || gabc::IsAccidental(r.glyph)) && CanStartSyllable(r)) {
                    const auto barOrClef = [](const tagNoteDef& r) { return gabc::IsPausa(r.glyph) || gabc::IsClef(r.glyph); };
                    // Looks at the records between the initial's note and the first syllable,
                    // without that syllable's own. A bar or clef there ends the word. If the two
                    // are adjacent the range is empty and the initial stays joined to the text.
                    const bool ends = std::any_of(&g.store->m_notes[i + 1], &g.store->m_notes[expected.front().record], barOrClef);
                    expected.insert(expected.begin(), {QString(), i, true, ends});
                    // Leaves at once: the insertion has changed expected.front(), which the loop
                    // condition reads.
                    break;
                }
            }
        }
        EXPECT_EQ(Syllables(back.chant.syllables), Syllables(expected)) << w.text.toStdString();
    }
}

TEST(GabcRoundTrip, GabcThroughTheStoreKeepsPitchesGroupsBarsAndSyllables)
{
    // An ordinary chant with several kinds of bars, flats, a line break and double dots. The
    // source is not compared with the written text, since the writer may spell the same notes
    // differently; the two readings are compared instead.
    const QByteArray source =
        "name: Populus Sion;\nmode: 7;\n%%\n"
        "(c3) Pó(eh)pu(h)lus(h) Si(hi)on,(hgh.) *(;) ec(g..h/hihi)ce(e.) Dó(e)mi(eh)nus(h) (,)\n"
        "vé(h)ni(hg)et(hi) (;) ad(h) sal(hi)ván(h)das(gh) gen(h)tes:(hgh.) (:) "
        "et(ixi) au(jh)dí(ixhi)tam(hj) (z) fa(hhg)ci(hiHG)et(gh) (::)\n";
    const GabcReadResult first = ReadGabc(source);
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    const auto store = Store(first.chant);
    // The initial is no longer in these syllables; the writer takes it from the store, where
    // ApplyGabc has put it.
    const GabcWriteResult written = WriteGabc(*store, first.chant.syllables);
    const GabcReadResult second = ReadGabc(written.text);
    ASSERT_TRUE(second.ok) << second.message.toStdString();
    // Describe shows glyphs, steps, marks and grouping, so a lost bar or a neume split in two
    // would appear here.
    EXPECT_EQ(Describe(second.chant.records), Describe(first.chant.records)) << written.text.toStdString();
    EXPECT_EQ(Syllables(second.chant.syllables), Syllables(first.chant.syllables));
    EXPECT_EQ(second.chant.title, first.chant.title);
    EXPECT_EQ(second.chant.mode, first.chant.mode);
    EXPECT_EQ(second.chant.initial, first.chant.initial);
    // Written once more, the text is the same: the writer is settled.
    EXPECT_EQ(WriteGabc(*Store(second.chant), second.chant.syllables).text, written.text);
}

} // namespace
