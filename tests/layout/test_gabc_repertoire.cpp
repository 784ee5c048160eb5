// GABC of the real repertoire through the whole import and export: each case is a small chant as
// copyists write it, the GABC Neumora writes back after saving and reopening it, and what it says
// on the way.
#include "ChantFile.h"
#include "GabcDocument.h"
#include "NMADoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace neumora;

namespace {

struct Case
{
    const char* in;      // the body after "%%", or a whole file when it holds a "%%" line
    const char* out;     // the body written back
    const char* message; // part of the notes on the way; empty: none at all
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.in;
}

class GabcRepertoireTest : public ::testing::TestWithParam<Case> {};

// Import, save, open and export, as a user's chant goes; answers the GABC written and the notes.
std::pair<std::string, std::string> RoundTrip(const std::string& gabc)
{
    CNMADoc imported;
    const GabcFileResult read = ImportGabc(QByteArray::fromStdString(gabc), imported);
    if (!read.ok)
        return {"refused: " + read.message.toStdString(), {}};
    CNMADoc reopened;
    EXPECT_TRUE(ReadChantFileData(WriteChantFileData(imported), reopened).ok);
    const GabcWriteResult written = ExportGabc(reopened);
    return {written.text.toStdString(), (read.notes + written.notes).join(u'\n').toStdString()};
}

std::string Body(const std::string& gabc)
{
    const size_t start = gabc.find("%%\n");
    std::string body = start == std::string::npos ? gabc : gabc.substr(start + 3);
    while (!body.empty() && body.back() == '\n')
        body.pop_back();
    return body;
}

TEST_P(GabcRepertoireTest, ComesBackAsWritten)
{
    const Case& c = GetParam();
    const std::string in = std::string(c.in).find("%%\n") == std::string::npos ? "name: t;\n%%\n" + std::string(c.in) : c.in;
    const auto [out, notes] = RoundTrip(in);
    EXPECT_EQ(std::string(c.out).find("%%\n") == std::string::npos ? Body(out) : out, c.out) << "from " << c.in;
    if (*c.message)
        EXPECT_NE(notes.find(c.message), std::string::npos) << c.in << "\n  notes: " << notes;
    else
        EXPECT_EQ(notes, "") << c.in;
}

// A chant as a user sees it: its records, clef, initial and words.
std::string Chant(const CNMADoc& doc)
{
    const CNotation& n = doc.m_notation;
    std::string out = (n.m_bDoClef ? "c" : "f") + std::string(n.m_bClefFlat ? "b" : "") + std::to_string(n.m_nClefLine);
    for (int i = 0; i < n.m_nCount; ++i) {
        const tagNoteDef& r = n.m_notes[i];
        out += ' ' + std::to_string(int(r.glyph)) + '@' + std::to_string(r.step) + '/' + std::to_string(r.flags & ~NF_LAYOUT_MASK)
            + '/' + std::to_string(r.complexPart);
    }
    return out + "\ninitial " + n.m_strInitial.toStdString() + "\nwords " + n.m_strLyrics.toStdString();
}

// Imported, exported and imported again, a chant reads back as it was read.
TEST_P(GabcRepertoireTest, ReadsBackAsItWasRead)
{
    const Case& c = GetParam();
    const std::string in = std::string(c.in).find("%%\n") == std::string::npos ? "name: t;\n%%\n" + std::string(c.in) : c.in;
    CNMADoc first, second;
    ASSERT_TRUE(ImportGabc(QByteArray::fromStdString(in), first).ok);
    const QByteArray written = ExportGabc(first).text;
    ASSERT_TRUE(ImportGabc(written, second).ok) << written.toStdString();
    EXPECT_EQ(Chant(second), Chant(first)) << "written as " << written.toStdString();
}

// The chant is imported at a book's sizes: where a syllable is wider than its notes the page gives
// it room, which is not written back: a typesetter of GABC makes it from the text.
const Case kCases[] = {
    // The punctum mora's placement variants are the dot.
    {"(c4) A(f.0)men(g.1) (::)", "(c4) A(f.)men(g.) (::)", "placement of dots"},
    // A syllable without notes is a text of its own, here and at the end.
    {"(c4) Al(g)le(h) *() lu(h)ia(g) (::) <i>T.P.</i>()", "(c4) Al(g)le(h) *() lu(h)ia(g) (::) T.P.()", ""},
    // The initial alone is the first syllable, on its note.
    {"(c4) A(f)men(g) (::)", "(c4) A(f)men(g) (::)", ""},
    // A blank before the notes stays in the syllable's text.
    {"(c4) Al(g)le(h)lu(h)ia(g) runt :(g.) (:)", "(c4) Al(g)le(h)lu(h)ia(g) runt :(g.) (:)", ""},
    // A tie in the text is a space that holds the words together, as TeX sets it.
    {"(c4) *~Quam(f) o(f)lim(e) (::)", "(c4) * Quam(f) o(f)lim(e) (::)", ""},
    {"(c4) gf<sp>~</sp>(gf~)", "(c4) gf<sp>~</sp>(gf~)", ""},
    // Dominican bars keep their line.
    {"(c4) Al(g;3)le(h) (,5) lu(h) (;)", "(c4) Al(g;3)le(h) (,5) lu(h) (;)", ""},
    // The virgula, the high and the bracketed bars keep their form; a bar Gregorio does not know is the plain one.
    {"(c4) Al(g) (`) le(h) (,0) lu(h) (:?) ia(g) (,?) (::)", "(c4) Al(g) (`) le(h) (,0) lu(h) (:?) ia(g) (,?) (::)", ""},
    {"(c4) Al(g) (;9) le(h)", "(c4) Al(g) (;) le(h)", "unknown bar forms read as the plain bar"},
    // Every gabc part of a group with neumes above the staff.
    {"(c4) Al(f|vi)le(g|vi|h|pe) (::)", "(c4) Al(f)le(g/h) (::)", "nabc"},
    // The signs beyond the plain notes, each as itself.
    {"(c4) Al(go)le(gO)lu(gs/hss/isss)ia(gV)", "(c4) Al(go)le(gO)lu(gs/hss/isss)ia(gV)", ""},
    {"(c4) Al(-fg)le(gqh)lu(gwh)ia(gWh) (::)", "(c4) Al(-fg)le(gqh)lu(gwh)ia(gWh) (::)", ""},
    {"(c4) Al(g~)le(gh<)lu(hg>)ia(hvGF~) (::)", "(c4) Al(g~)le(gh<)lu(hg>)ia(hvGF~) (::)", ""},
    // A virga reversa opening a neume: three notes, no porrectus.
    {"(c4) Al(jVhj)le(jhj)", "(c4) Al(jVhj)le(jhj)", ""},
    // Every header comes back in its order; the title and mode as the chant has them.
    {"name: Adorabo;\noffice-part: Alleluia;\nmode: 7;\nbook: Graduale, p. [73];\ntranscriber: A. B.;\nuser-notes: x;\n%%\n(c4) Al(g)",
     "name: Adorabo;\noffice-part: Alleluia;\nmode: 7;\nbook: Graduale, p. [73];\ntranscriber: A. B.;\nuser-notes: x;\n%%\n(c4) Al(g)\n", ""},
    // The initial alone before an accidental; a forced hyphen and hyphens inside a syllable.
    {"(c4) A(ixi)ve(h) ti-(h) (z) a(hi) Spí-ri-tus(g)", "(c4) A(ixi)ve(h) ti-(h) a(hi) Spí-ri-tus(g)", ""},
    // No line break inside notes; an episema over the last three notes; a special with a real æ.
    {"(c4) Al(e_f<nlba>|peS)le(ghi___) <sp>'æ</sp>(g)", "(c4) Al(e_f)le(g_h_i_) ǽ(g)", "nabc"},
    // A staff of three lines: the notes on four, the header back with them; a ")" in the text.
    {"name: t;\nstaff-lines: 3;\n%%\n(c2) A(e)men(f)", "name: t;\nstaff-lines: 3;\n%%\n(c2) A(e)men(f)\n", "a staff of 3 lines drawn with four"},
    {"(c4) <i><v>(</v>Non repetitur.)</i>(g)", "(c4) <v>(</v>Non repetitur.<v>)</v>(g)", ""},
    // A dollar in the text, as Gregorio's TeX takes it.
    {"(c4) a$(g)", "(c4) a<v>\\textdollar{}</v>(g)", ""},
    // What the chant has no place for is named once per kind.
    {"(c4) P{o}(g) <sc>pu</sc>(h)", "(c4) Po(g) pu(h)", "centring braces { } left to the layout"},
    {"(c4) Po(g) <sc>pu</sc>(h)", "(c4) Po(g) pu(h)", "small capitals (<sc>) shown as plain text"},
    {"(c4) lus(g@h) Si(g/[2]h)", "(c4) lus(gh) Si(g/h)", "notes fused with @"},
    {"(c4) Si(g/[2]h)", "(c4) Si(g/h)", "spaces of a given width (/[n])"},
    {"(c4) on(g#g)", "(c4) on(g)", "sharps left out"},
    // A syllable's neumes stay in its one group with their spaces: "/" and "//" as written, "!" and a
    // blank (no room on the staff) as "/". Notes without words go on in the group before them; a bar
    // stays where it was read, among a syllable's notes or apart.
    {"(c4) gló(gfh./ghf/gf) ri(g//h///g)a(g!h g)", "(c4) gló(gfh./ghf/gf) ri(g//h///g)a(g/h/g)", ""},
    {"(c4) a(f) (g)(h) (,) (g) (h) (::)", "(c4) a(f/g/h) (,) (g/h) (::)", ""},
    {"(c4) al(g.,hih//h;g) (::)", "(c4) al(g.,hih//h;g) (::)", ""},
    {"(c4) al(f: :: :g) (::)", "(c4) al(f:/::/:g) (::)", ""},
    {"(c4) al(g c3 ,h) (::)", "(c4) al(g) (c3) (,) (h) (::)", ""},
    {"(c4) A(ixi/h//hxh)men(g//) b(h)", "(c4) A(ixi/h//hxh)men(g//) b(h)", ""},
    // A note is one character: two shapes that none has together keep one, and are named; those
    // that one character has are no loss.
    {"(c4) a(gw~)b(Gr)c(-gw)", "(c4) a(g~)b(G)c(gw)", "notes of two shapes (gw~, Gr) drawn with one of them (3 times"},
    {"(c4) a(gss)b(G~)c(grr)", "(c4) a(gss)b(G~)c(gr)", ""},
    // A clef change at a syllable's start stays before its note.
    {"(c4) Al(g)le(h) (::) lu(c3 h)ia(g)", "(c4) Al(g)le(h) (::) (c3) lu(h)ia(g)", ""},
    // The initial goes back to its syllable: on a text without notes before a clef, not on the
    // clef's flat, nor on the notes without words before it; after a clef with a flat, on the first note.
    {"(c3) a (cb4) b(ixi.) (::)", "(c3) a() (cb4) b(ixi.) (::)", ""},
    {"(c4) A(cb3)men(h)", "(c4) A() (cb3) men(h)", ""},
    {"(c4) A() (c3) men(h)", "(c4) A() (c3) men(h)", ""},
    {"(c4) (cb3) A(g)men(h)", "(c4) (cb3) A(g)men(h)", ""},
    {"(c4) A(cb3 g)men(h)", "(c4) (cb3) A(g)men(h)", ""},
    {"(c4) (cb3) A(ix)men(h)", "(c4) (cb3) A(ix)men(h)", ""},
    {"(c4) (g) A() (::)", "(c4) (g) A() (::)", ""},
    // A clef with a flat inside the chant, and a text without notes that is not the first.
    {"(c4) Al(g) (cb3) le(h) *() lu(ixh)", "(c4) Al(g) (cb3) le(h) *() lu(ixh)", ""},
};

INSTANTIATE_TEST_SUITE_P(Causes, GabcRepertoireTest, ::testing::ValuesIn(kCases));

} // namespace
