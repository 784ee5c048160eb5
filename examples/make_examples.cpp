// Builds the example chants in this folder from the tables below, with the notation store's own
// operations, and writes them as chant files. The lyric lines are spaced so that each syllable stands
// under its neume on the staff line the page puts it on; a syllable wider than its neume gets
// non-printing spacers after the neume, as a user would enter them.
//
// Music is written one syllable at a time as text(positions): a position is a staff place from 'a'
// to 'm', 'd' being the lowest line, 'f', 'h' and 'j' the lines above it, 'b' and 'l' the ledger
// places. A position may be followed by '.' (dot), 'w' (quilisma), 'v' (rhombus) or '~' (liquescent);
// 'x' after a position puts a flat on it. Syllables of a word are joined by '-'; a syllable with no
// notes, like a rubric, sits at the next note's place. The pausas are ',' (minima), ';' (minor),
// ':' (major) and '::' (maxima); the end of the chant gets its final bar from the page itself.
#include "ChantFile.h"
#include "ChantFont.h"
#include "ChantPage.h"
#include "LyricMeasure.h"
#include "NMADoc.h"
#include "RawFontSource.h"
#include "RecordingDC.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct ChantSource {
    const char* file;
    const char* title;
    const char* mode;
    const char* initial;
    int doClef;
    int clefLine;
    int lyricsSize; // tenths of a point
    int margin;     // hundredths of an inch, all four
    const char* music;
};

// Kyrie of Mass XVIII, mode IV, Do clef on the fourth line.
const ChantSource kKyrie = {
    "kyrie-xviii.nma", "Kyrie XVIII (Deus Genitor alme)", "IV", "K", 1, 4, 120, 100,
    "Y(e)-RI(fg)-E(gf) , e(fe)-lé(fg)-i(f)-son.(fede.) :: iij.() "
    "Chri(g)-ste(hg) , e(fe)-lé(fg)-i(f)-son.(fede.) :: iij.() "
    "Ký(e)-ri(fg)-e(gf) , e(fe)-lé(fg)-i(f)-son.(fede.) :: ij.() "
    "Ký(e)-ri(fg)-e(gf) * e(fe)-lé(fgh)-i(gf)-son.(fede.)",
};

// Salve Regina in the simple tone, mode V, Do clef on the fourth line.
const ChantSource kSalve = {
    "salve-regina.nma", "Salve Regina (simple tone)", "V", "S", 1, 4, 100, 60,
    "AL(f)-VE,(hj) , Re(j)-gí(jkj)-na,(j.) ; ma(h)-ter(j) mi(ji)-se(h)-ri(g)-cór(hj)-di(h)-ae:(gf.) : "
    "Vi(h)-ta,(j) dul(j)-cé(kj)-do,(j) , et(h) spes(j) no(ih)-stra,(g.) , sal(hg)-ve.(f.) : "
    "Ad(f) te(h) cla(j)-má(j)-mus,(j.) , éx(j)-su(ih)-les,(h.) ; fí(h)-li(j)-i(j) He(ih)-vae.(h.) : "
    "Ad(f) te(h) su(j)-spi(j)-rá(kj)-mus,(j.) , ge(j)-mén(ji)-tes(h) et(h) flen(gh)-tes(h.) ; "
    "in(h) hac(j) la(j)-cri(ih)-má(g)-rum(hg) val(f)-le.(f.) : "
    "E(f)-ia(hj) er(j)-go,(j.) , Ad(j)-vo(j)-cá(kj)-ta(j) no(ih)-stra,(h.) ; il(h)-los(j) tu(j)-os(j) "
    "mi(j)-se(i)-ri(h)-cór(gh)-des(h) ó(h)-cu(hg)-los(g.) , ad(f) nos(h) con(g)-vér(hg)-te.(f.) : "
    "Et(f) Je(h)-sum,(j.) , be(j)-ne(j)-dí(kj)-ctum(j) fru(ih)-ctum(h) ven(h)-tris(j) tu(ih)-i,(h.) ; "
    "no(h)-bis(j) post(j) hoc(j) ex(j)-sí(ji)-li(h)-um(h.) , o(h)-stén(gh)-de.(gf.) : "
    "O(jk) cle(j)-mens:(j.) : O(jk) pi(j)-a:(j.) : O(hj) dul(j)-cis(ji) Vir(h)-go(g) Ma(h)-rí(hg)-a.(gf.)",
};

// One syllable and its neume, or a pausa (text empty, one record).
struct Syllable {
    QString text;
    bool endsWord = true;
    std::vector<tagNoteDef> notes;
    int spacers = 0;       // spacers after the neume, to make room for the text
    int spacersBefore = 0; // spacers before it, to carry it onto the next staff line
};

[[noreturn]] void Fail(const QString& why)
{
    QTextStream(stderr) << "make_examples: " << why << "\n";
    std::exit(1);
}

tagNoteDef Record(char glyph, int flags, int step)
{
    tagNoteDef n;
    n.glyph = glyph;
    n.flags = flags;
    n.step = step;
    return n;
}

std::vector<tagNoteDef> ParseNeume(const QString& neume, int clefBase)
{
    std::vector<tagNoteDef> notes;
    for (int i = 0; i < neume.size(); ++i) {
        const QChar c = neume[i];
        if (c >= u'a' && c <= u'm') {
            // y of the box bottom on the staff: 'd' is the lowest line (-90), ten units per place.
            const int y = -120 + 10 * (c.unicode() - u'a');
            notes.push_back(Record(GLYPH_PUNCTUM, 0, (y - clefBase) / 10));
        } else if (notes.empty()) {
            Fail(QStringLiteral("a mark before any note in \"%1\"").arg(neume));
        } else if (c == u'.') {
            notes.back().flags |= NF_DOT;
        } else if (c == u'w') {
            notes.back().glyph = GLYPH_QUILISMA;
        } else if (c == u'v') {
            notes.back().glyph = GLYPH_RHOMBUS;
        } else if (c == u'~') {
            notes.back().glyph = GLYPH_LIQUESCENT;
        } else if (c == u'x') {
            notes.back().glyph = GLYPH_FLAT;
        } else {
            Fail(QStringLiteral("unknown mark '%1' in \"%2\"").arg(c).arg(neume));
        }
    }
    if (notes.size() > 1) {
        QList<tagNoteDef> list(notes.begin(), notes.end());
        CNotation::MakeComplex(list);
        // Make Complex gives the first note a long front stem. The books draw one where the neume
        // falls from its first note (clivis, climacus) and none on a neume that rises from it.
        if (list[0].step <= list[1].step)
            list.first().flags &= ~NF_VEPISEMA_FRONT_LONG;
        notes.assign(list.begin(), list.end());
    }
    return notes;
}

std::vector<Syllable> Parse(const ChantSource& source, int clefBase)
{
    std::vector<Syllable> out;
    const QString music = QString::fromUtf8(source.music);
    for (const QString& word : music.split(u' ', Qt::SkipEmptyParts)) {
        static const std::pair<const char*, char> pausas[] = {
            {",", GLYPH_PAUSA_MINIMA}, {";", GLYPH_PAUSA_MINOR}, {":", GLYPH_PAUSA_MAJOR},
            {"::", GLYPH_PAUSA_MAXIMA}, {"*", 0}};
        const auto pausa = std::find_if(std::begin(pausas), std::end(pausas),
                                        [&](const auto& p) { return word == QLatin1String(p.first); });
        if (pausa != std::end(pausas)) {
            Syllable s;
            if (pausa->second)
                s.notes.push_back(Record(pausa->second, 0, 0));
            else
                s.text = word; // the asterisk stands in the text only
            out.push_back(s);
            continue;
        }
        const QStringList parts = word.split(u'-');
        for (int i = 0; i < parts.size(); ++i) {
            const QString& part = parts[i];
            const int open = part.indexOf(u'(');
            if (open < 0 || !part.endsWith(u')'))
                Fail(QStringLiteral("a syllable needs its notes in brackets: \"%1\"").arg(part));
            Syllable s;
            s.text = part.left(open);
            s.endsWord = i == parts.size() - 1;
            s.notes = ParseNeume(part.mid(open + 1, part.size() - open - 2), clefBase);
            out.push_back(s);
        }
    }
    return out;
}

// Enters the syllables' records into the store; answers each syllable's first record index.
std::vector<int> Enter(CNotation& n, const std::vector<Syllable>& syllables)
{
    n.ClearNotes();
    std::vector<int> first;
    for (const Syllable& s : syllables) {
        for (int k = 0; k < s.spacersBefore; ++k)
            n.AddNote(n.m_nCount, GLYPH_SPACER, 0, 0);
        first.push_back(n.m_nCount);
        for (const tagNoteDef& note : s.notes)
            if (!n.InsertNote(n.m_nCount, note))
                Fail(QStringLiteral("the chant has more than %1 records").arg(MAX_NOTES));
        // A syllable without notes needs a place of its own on the strip.
        for (int k = 0; k < s.spacers + (s.notes.empty() ? 1 : 0); ++k)
            n.AddNote(n.m_nCount, GLYPH_SPACER, 0, 0);
    }
    return first;
}

// Where a syllable's text goes: its staff line and its left edge in the lyric line, in layout units.
struct Placement {
    int line = 0;
    int left = 0;
    int width = 0;
};

// Measures as the page prints its lyric lines (the font's fractional advances): a screen's whole
// pixels per letter would put each word further right of its note along the line.
class LyricSetter {
public:
    LyricSetter(CChantPage& page) : m_page(page), m_measure(page) {}

    int Width(const QString& text) { return int(std::lround(m_measure.Width(text))); }
    int Space() const { return int(std::lround(m_measure.Space())); }

    // The staff line that shows strip x, as the last drawing pass cut the strip.
    int LineOf(int x) const
    {
        for (int i = m_page.m_nLines - 1; i > 0; --i)
            if (x >= m_page.m_lines[i].nStripStart)
                return i;
        return 0;
    }

    // The text centred under the neume's first note: the lyric rectangle begins 10 units left of the
    // notes rectangle.
    Placement Place(const QString& text, int stripX)
    {
        Placement p;
        p.line = LineOf(stripX);
        p.width = Width(text);
        p.left = std::max(0, stripX - m_page.m_lines[p.line].nStripStart + 10 + 5 - p.width / 2);
        return p;
    }

    // Spaces up to x (as near as spaces come), then the text.
    void Append(QString& line, int x, const QString& text)
    {
        m_measure.PadTo(line, x);
        line += text;
    }

private:
    CChantPage& m_page;
    CLyricMeasure m_measure;
};

void Redraw(CChantPage& page)
{
    // The drawing pass is what cuts the strip into lines and records where each line starts.
    CRecordingDC dc;
    page.PrepareDC(dc);
    page.DrawPage(dc);
}

QString BuildLyrics(CNMADoc& doc, std::vector<Syllable>& syllables)
{
    CNotation& n = doc.m_notation;
    for (int round = 0;; ++round) {
        if (round == 50)
            Fail(QStringLiteral("the lyrics do not settle under the notes"));
        const std::vector<int> first = Enter(n, syllables);
        CChantPage page(&doc);
        page.LayoutPage();
        if (n.GetEndX() > page.GetLaidOutLength())
            Fail(QStringLiteral("%1 does not fit its page").arg(n.m_strTitle));
        Redraw(page);
        LyricSetter setter(page);

        // A bar never begins a staff line: the syllable before it goes over with it.
        bool grew = false;
        for (int line = 1; line < page.m_nLines && !grew; ++line) {
            const int start = page.m_lines[line].nStripStart;
            for (size_t i = 1; i < syllables.size() && !grew; ++i) {
                const tagNoteDef& head = n.m_notes[first[i]];
                const bool isPausa = head.glyph >= GLYPH_PAUSA_MINIMA && head.glyph <= GLYPH_PAUSA_MAXIMA;
                if (!isPausa || head.rect.left != start)
                    continue;
                const int lineEnd = page.m_lines[line - 1].nStripStart + page.m_lines[line - 1].nCapacity;
                syllables[i - 1].spacersBefore += (lineEnd - n.m_notes[first[i - 1]].rect.left) / 20 + 1;
                grew = true;
            }
        }
        if (grew)
            continue;

        // Give room where a text would run into the one before it on the same line.
        Placement previous{-1, 0, 0};
        int previousIndex = -1;
        for (size_t i = 0; i < syllables.size(); ++i) {
            if (syllables[i].text.isEmpty())
                continue;
            const Placement p = setter.Place(syllables[i].text, n.m_notes[first[i]].rect.left);
            if (previousIndex >= 0 && p.line == previous.line) {
                const int needed = previous.left + previous.width + 2 * setter.Space() - p.left;
                if (needed > 0) {
                    syllables[previousIndex].spacers += (needed + 19) / 20; // one spacer = 10 + spacing
                    grew = true;
                }
            }
            previous = p;
            previousIndex = static_cast<int>(i);
        }
        if (grew)
            continue;

        std::vector<QString> lines(page.m_nLines);
        previous = {-1, 0, 0};
        bool hyphenDue = false;
        for (size_t i = 0; i < syllables.size(); ++i) {
            if (syllables[i].text.isEmpty())
                continue;
            const Placement p = setter.Place(syllables[i].text, n.m_notes[first[i]].rect.left);
            QString& line = lines[p.line];
            const int hyphen = setter.Width(QStringLiteral("-"));
            if (hyphenDue && p.line == previous.line) {
                const int gapLeft = previous.left + previous.width;
                if (p.left - gapLeft >= hyphen + 2 * setter.Space())
                    setter.Append(line, (gapLeft + p.left - hyphen) / 2, QStringLiteral("-"));
            } else if (hyphenDue) {
                lines[previous.line] += u'-'; // the word goes on on the next line
            }
            setter.Append(line, p.left, syllables[i].text);
            hyphenDue = !syllables[i].endsWord;
            previous = p;
        }
        QString lyrics;
        for (const QString& line : lines)
            lyrics += line + u'\n';
        return lyrics;
    }
}

void Build(const ChantSource& source, const QString& folder)
{
    CNMADoc doc;
    CNotation& n = doc.m_notation;
    n.SetTexts(QString::fromUtf8(source.title), QStringLiteral("Mode"), QString::fromUtf8(source.mode));
    n.m_strInitial = QString::fromUtf8(source.initial);
    n.SetClef(source.doClef, 0, source.clefLine);
    doc.m_settings.m_nLyricsSize = source.lyricsSize;
    doc.m_settings.m_rcMargins = {source.margin, source.margin, source.margin, source.margin};
    doc.m_settings.m_nPaperSize = 1; // Letter, the page the document already has
    std::vector<Syllable> syllables = Parse(source, CNotation::ClefBaseY(source.clefLine, source.doClef));
    n.m_strLyrics = BuildLyrics(doc, syllables);
    n.Layout();

    const QString path = QDir(folder).filePath(QString::fromLatin1(source.file));
    const neumora::ChantFileResult written = neumora::WriteChantFile(path, doc);
    if (!written.ok)
        Fail(QStringLiteral("%1: %2").arg(path, written.message));
    QTextStream(stdout) << path << ": " << n.m_nCount << " records\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CFontSource::Install(std::make_unique<CRawFontSource>());
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_examples FOLDER\n";
        return 2;
    }
    QString fontError;
    if (!neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &fontError))
        Fail(fontError);
    for (const ChantSource* source : {&kKyrie, &kSalve})
        Build(*source, QString::fromLocal8Bit(argv[1]));
    return 0;
}
