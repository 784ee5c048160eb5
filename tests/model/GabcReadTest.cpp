// Reading GABC into the model: what each element of the format becomes, what is refused and where.
#include "GabcTestSupport.h"

#include "Gabc.h"
#include "GabcVocabulary.h"
#include "Notation.h"

#include <gtest/gtest.h>

#include <string>

using namespace neumora;
using namespace neumora::test;

namespace {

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
    EXPECT_EQ(Syllables(r.chant.syllables), "ó@0- pu@2- lus@3 Si@4- on,@6 *@9 ec@10- ce@16 ");
    EXPECT_EQ(r.chant.records.size(), 18u);
}

TEST(GabcRead, LyricText)
{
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
        ASSERT_TRUE(r.ok) << body << ": " << r.message.toStdString();
        EXPECT_EQ(Syllables(r.chant.syllables), expected) << body;
    }

    // Text on the opening clef alone is dropped, as Gregorio drops it; initial-style 0 keeps the letter.
    EXPECT_EQ(Syllables(Read("A(c4) men(g)").chant.syllables), "en@0 ");
    const GabcReadResult plain = Read("(c3) Po(g)", "name: t;\ninitial-style: 0;\n");
    EXPECT_EQ(plain.chant.initial, "");
    EXPECT_EQ(Syllables(plain.chant.syllables), "Po@0 ");
}

TEST(GabcRead, HeaderForms)
{
    const auto header = [](const std::string& h) { return Read("(c3) (g)", h).chant; };
    EXPECT_EQ(header("name: a;b;\n").title, "a;b");
    EXPECT_EQ(header("name: first;\nname: second;\n").title, "second");
    EXPECT_EQ(header("Name: not the title;\n").title, "");
    EXPECT_EQ(header("% a comment\nname: Ave; % a note after the value\nauthor: x;\n").title, "Ave");
    EXPECT_EQ(header("commentary: two\nlines;;\nname: after;\n").title, "after");
    EXPECT_EQ(header("mode: 8;\nmode-differentia: G;\n").mode, "VIII G");
    EXPECT_EQ(header("mode: 2;\nmode-modifier: t.;\n").mode, "II t.");
    EXPECT_EQ(header("mode: per.;\n").mode, "per.");
    EXPECT_EQ(header("mode: 6;\nannotation: IN.;\nannotation: 6;\nannotation: x;\n").mode, "IN. 6");
}

TEST(GabcRead, FileEncodings)
{
    const QByteArray body = "name: Dé;\n%%\n(c3) Dé(g)us(h)\n";
    const GabcReadResult utf8 = ReadGabc(body);
    ASSERT_TRUE(utf8.ok);
    EXPECT_EQ(utf8.chant.title, "Dé");
    EXPECT_TRUE(utf8.chant.notes.isEmpty());

    GabcReadResult bom = ReadGabc("\xEF\xBB\xBF" + body);
    EXPECT_EQ(bom.chant.title, "Dé");
    QByteArray crlf = body;
    crlf.replace("\n", "\r\n");
    const GabcReadResult windows = ReadGabc(crlf);
    ASSERT_TRUE(windows.ok) << windows.message.toStdString();
    EXPECT_EQ(Syllables(windows.chant.syllables), "é@0- us@1 ");

    // Latin-1 bytes are not UTF-8: read as the Western code page, and said so.
    const GabcReadResult latin = ReadGabc("name: D\xE9;\n%%\n(c3) D\xE9(g)");
    ASSERT_TRUE(latin.ok);
    EXPECT_EQ(latin.chant.title, "Dé");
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
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(expected))) << text << "\n  gave: " << r.message.toStdString();
    }
}

TEST(GabcRead, MoreRecordsThanTheStoreHoldsIsRefusedWhole)
{
    // About 5 MB of notes: far over the store's capacity.
    QByteArray big = "name: long;\n%%\n(c3) ";
    while (big.size() < 5 * 1024 * 1024)
        big += "a(g) ";
    const GabcReadResult r = ReadGabc(big);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("more than 3276"))) << r.message.toStdString();
    EXPECT_TRUE(r.chant.records.empty());

    QByteArray full = "name: full;\n%%\n(c3) ";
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
    n->AddNote(0, GLYPH_PUNCTUM, 0, 3);
    ApplyGabc(r.chant, *n);
    EXPECT_EQ(n->m_strTitle, "Kyrie");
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

} // namespace
