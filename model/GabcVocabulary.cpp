/*
 * Holds the conversions that go both ways between GABC and the note records: staff places and
 * steps, bar spellings and pausa records, mode headers and the mode text. Each pair works from one
 * source, DoPlace for pitches, the BarForms table for bars and kRoman for modes, so a change there
 * moves both directions together. The spelling lookups and record predicates rest on the note
 * character table. Most functions keep no state, apart from tables built on first use and then
 * handed out by reference; GiveSpacersPitches alone changes its caller's records.
 */
#include "GabcVocabulary.h"

#include "Gabc.h"

#include <QRegularExpression>

#include <algorithm>

namespace neumora::gabc {
namespace {

// Indexed by mode number less one; ModeHeaders searches it for the same numeral its pattern
// accepted, so the two lists must agree.
const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// The place of do for a clef: line L is place 2L + 1; a Fa clef's fa lies four steps under do.
int DoPlace(int doClef, int clefLine)
{
    return 2 * clefLine + 1 + (doClef ? 0 : 4);
}

} // namespace

int StepOfPlace(int place, int doClef, int clefLine)
{
    return place - DoPlace(doClef, clefLine);
}

int PlaceOfStep(int step, int doClef, int clefLine)
{
    return step + DoPlace(doClef, clefLine);
}

int FlatPlace(int doClef, int clefLine)
{
    return doClef ? 2 * clefLine : 2 * clefLine + 4;
}

bool IsClefFlat(const tagNoteDef& clef, const tagNoteDef& flat, int doClef, int clefLine)
{
    if (!IsClef(clef.glyph) || flat.glyph != GLYPH_FLAT)
        return false;
    const int line = std::clamp(int(clef.step), 1, 4); // as the clef is written
    return flat.step == StepOfPlace(FlatPlace(clef.glyph == GLYPH_CLEF_DO, line), doClef, clefLine);
}

bool IsNoteGlyph(char glyph)
{
    return IsNoteCharacter(glyph);
}

bool IsPausa(char glyph)
{
    return IsCharacterOfKind(glyph, NC_PAUSA);
}

bool IsClef(char glyph)
{
    return IsCharacterOfKind(glyph, NC_CLEF);
}

bool IsAccidental(char glyph)
{
    return IsCharacterOfKind(glyph, NC_ACCIDENTAL);
}

bool IsPitchLetter(char c)
{
    return (c >= 'a' && c <= 'm') || (c >= 'A' && c <= 'M');
}

// The match is exact and case counts; if two rows share a spelling, the earlier one is found.
const tagNoteCharacter* CharacterOfSpelling(QStringView spelling)
{
    for (const tagNoteCharacter& c : kNoteCharacters)
        if (c.gabc.read && spelling == QLatin1String(c.gabc.read))
            return &c;
    return nullptr;
}

const QString& NoteSigns()
{
    static const QString signs = [] {
        QString s;
        for (const tagNoteCharacter& c : kNoteCharacters) {
            if (c.kind != NC_NOTE || !c.gabc.read)
                continue;
            // Signs before the pitch letter are passed over, so "-g" adds nothing while "gw" adds
            // "w". Each sign enters the string once.
            const char* p = c.gabc.read;
            while (*p && !IsPitchLetter(*p))
                ++p;
            for (; *p; ++p)
                if (!IsPitchLetter(*p) && !s.contains(QLatin1Char(*p)))
                    s += QLatin1Char(*p);
        }
        return s;
    }();
    return signs;
}

bool IsTextSlot(const tagNoteDef& record)
{
    return record.glyph == GLYPH_SPACER && (record.flags & NF_TEXT_SLOT);
}

tagNoteDef TextSlot()
{
    tagNoteDef slot;
    slot.glyph = GLYPH_SPACER;
    slot.flags = NF_TEXT_SLOT;
    return slot;
}

// Two notes at the same pitch imply no stem, since the comparison is strict.
bool ImpliedLeadingStem(const tagNoteDef& first, const tagNoteDef& second)
{
    return first.glyph == GLYPH_PUNCTUM && !(first.flags & NF_VEPISEMA_BACK_LONG) && first.step > second.step;
}

namespace {

// Step 0 marks the plain form and 1 to 8 are staff lines, so the other forms start at 9. Each pair
// of glyph and step, and each spelling, must stay unique, or a bar would not come back as it was
// read.
const std::vector<BarForm>& BarForms()
{
    static const std::vector<BarForm> forms = [] {
        std::vector<BarForm> f = {
            {GLYPH_PAUSA_MINIMA, 0, QStringLiteral(",")},    {GLYPH_PAUSA_MINOR, 0, QStringLiteral(";")},
            {GLYPH_PAUSA_MAJOR, 0, QStringLiteral(":")},     {GLYPH_PAUSA_MAXIMA, 0, QStringLiteral("::")},
            {GLYPH_PAUSA_MINIMA, 9, QStringLiteral("`")},    {GLYPH_PAUSA_MINIMA, 10, QStringLiteral(",0")},
            {GLYPH_PAUSA_MINIMA, 11, QStringLiteral("`0")},  {GLYPH_PAUSA_MINIMA, 12, QStringLiteral("^")},
            {GLYPH_PAUSA_MINIMA, 13, QStringLiteral("^0")},  {GLYPH_PAUSA_MINIMA, 14, QStringLiteral(",?")},
            {GLYPH_PAUSA_MINIMA, 15, QStringLiteral("`?")},  {GLYPH_PAUSA_MINIMA, 16, QStringLiteral(",0?")},
            {GLYPH_PAUSA_MINIMA, 17, QStringLiteral("`0?")}, {GLYPH_PAUSA_MAJOR, 9, QStringLiteral(":?")},
        };
        // Dominican bars: the line they stand on.
        for (int line = 1; line <= 8; ++line) {
            f.push_back({GLYPH_PAUSA_MINOR, line, QStringLiteral(";%1").arg(line)});
            f.push_back({GLYPH_PAUSA_MINIMA, line, QStringLiteral(",%1").arg(line)});
        }
        return f;
    }();
    return forms;
}

} // namespace

// The whole spelling must match, so "::" is not taken for ":"; ";3" gives a minor pausa with step
// 3.
std::optional<BarForm> BarOfGabc(const QString& gabc)
{
    for (const BarForm& f : BarForms())
        if (f.gabc == gabc)
            return f;
    return std::nullopt;
}

// The plain form is only remembered while the search goes on, because an exact step may stand
// further down. A glyph with no row gives an empty string.
QString GabcOfBar(const tagNoteDef& pausa)
{
    QString plain;
    for (const BarForm& f : BarForms()) {
        if (f.glyph != pausa.glyph)
            continue;
        if (f.step == pausa.step)
            return f.gabc;
        if (f.step == 0)
            plain = f.gabc;
    }
    return plain;
}

// Walks backwards so that the nearest following pitch is at hand at each spacer. For spacer, note
// 3, spacer, note 5, spacer the steps become 3, 5 and 5. Pausas are left alone, as their step
// names the bar's form.
void GiveSpacersPitches(std::vector<tagNoteDef>& records, int defaultStep)
{
    const auto pitched = [](const tagNoteDef& r) { return IsNoteGlyph(r.glyph) || IsAccidental(r.glyph); };
    std::optional<int> next, last;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (pitched(*it)) {
            next = it->step;
            if (!last)
                last = it->step;
        } else if (it->glyph == GLYPH_SPACER) {
            // Spacers after the last note take that note's pitch.
            it->step = next ? *next : defaultStep;
        }
    }
    // Without a pitched record the spacers keep defaultStep, and the loop below would have no
    // pitch to read.
    if (!last)
        return;
    // The first pass gave these trailing spacers defaultStep; this one stops at the last pitched
    // record and overwrites them.
    for (auto it = records.rbegin(); it != records.rend() && !pitched(*it); ++it)
        if (it->glyph == GLYPH_SPACER)
            it->step = *last;
}

} // namespace neumora::gabc

namespace neumora {

// A later part of a composite neume cannot start a syllable, as that would split the neume; a
// plain spacer or a clef cannot either.
bool CanStartSyllable(const tagNoteDef& r)
{
    using namespace gabc;
    if (IsPausa(r.glyph) || IsAccidental(r.glyph) || IsTextSlot(r))
        return true;
    return IsNoteGlyph(r.glyph) && (r.complexPart == CP_SINGLE || r.complexPart == CP_FIRST);
}

} // namespace neumora

namespace neumora::gabc {

// Annotations win over the mode headers; the first two that are not empty are joined. For the
// other headers a repeated one replaces the earlier value.
QString ModeText(const QList<QPair<QString, QString>>& headers)
{
    QStringList annotations;
    QString mode, modifier, differentia;
    for (const auto& [key, value] : headers) {
        if (key == u"annotation" && annotations.size() < 2 && !value.isEmpty())
            annotations << value;
        else if (key == u"mode")
            mode = value;
        else if (key == u"mode-modifier")
            modifier = value;
        else if (key == u"mode-differentia")
            differentia = value;
    }
    if (!annotations.isEmpty())
        return annotations.join(u' ');
    bool number = false;
    const int n = mode.toInt(&number);
    // Only 1 to 8 turn into numerals ("8" becomes "VIII"); other text passes through as written.
    if (number && n >= 1 && n <= 8)
        mode = QString::fromLatin1(kRoman[n - 1]);
    QStringList parts;
    for (const QString& p : {mode, modifier, differentia})
        if (!p.isEmpty())
            parts << p;
    return parts.join(u' ');
}

// "VIII G" gives mode 8 and differentia "G". A modifier is not told apart: all text after the
// numeral goes into the differentia, which ModeText joins back to the same marking. Text that does
// not open with a separate numeral becomes an annotation.
QList<QPair<QString, QString>> ModeHeaders(const QString& modeText)
{
    const QString text = modeText.simplified();
    if (text.isEmpty())
        return {};
    static const QRegularExpression roman(QStringLiteral("^(VIII|VII|VI|IV|V|III|II|I)(?: (.+))?$"));
    const QRegularExpressionMatch m = roman.match(text);
    if (!m.hasMatch())
        return {{QStringLiteral("annotation"), text}};
    int n = 0;
    // Ends within the array because the pattern admits only the eight numerals listed there.
    while (m.captured(1) != QLatin1String(kRoman[n]))
        ++n;
    QList<QPair<QString, QString>> headers{{QStringLiteral("mode"), QString::number(n + 1)}};
    if (!m.captured(2).isEmpty())
        headers.append({QStringLiteral("mode-differentia"), m.captured(2)});
    return headers;
}

// CReader::Verbatim compares the whole content of a <v> tag with these strings, so a changed
// spelling here is no longer read back as its character.
const std::vector<TexEscape>& TexEscapes()
{
    static const std::vector<TexEscape> escapes = {
        {u'(', "("},   {u')', ")"},   {u'[', "["},   {u']', "]"},
        {u'{', "\\{"}, {u'}', "\\}"}, {u'%', "\\%"}, {u'$', "\\textdollar{}"},
        {u'<', "\\textless{}"}, {u'>', "\\textgreater{}"},
    };
    return escapes;
}

} // namespace neumora::gabc
