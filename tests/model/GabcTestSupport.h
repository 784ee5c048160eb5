#pragma once
// What the GABC tests share: a record list as a short text, a store made from a chant read, a
// store's records by their content, and syllables as text.
#include "Gabc.h"
#include "Notation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace neumora::test {

// A record as the tests write it: glyph and step, then its marks ('.' dot, '^' upper and
// '_' lower episema, '\'' ictus, 'v' back and 'V' front stem); a complex neume in parentheses.
inline std::string Describe(const std::vector<tagNoteDef>& records)
{
    std::string out;
    for (const tagNoteDef& r : records) {
        if (!out.empty())
            out += ' ';
        if (r.complexPart == CP_FIRST)
            out += '(';
        out += r.glyph;
        out += std::to_string(r.step);
        for (auto [bit, ch] : {std::pair{NF_DOT, '.'}, {NF_EPISEMA_UPPER, '^'}, {NF_EPISEMA_LOWER, '_'},
                               {NF_ICTUS, '\''}, {NF_VEPISEMA_BACK_LONG, 'v'}, {NF_VEPISEMA_FRONT_LONG, 'V'}})
            if (r.flags & bit)
                out += ch;
        if (r.complexPart == CP_LAST)
            out += ')';
    }
    return out;
}

inline GabcReadResult Read(const std::string& body, const std::string& header = "name: t;\n")
{
    return ReadGabc(QByteArray::fromStdString(header + "%%\n" + body));
}

inline std::string Records(const std::string& body)
{
    const GabcReadResult r = Read(body);
    EXPECT_TRUE(r.ok) << body << ": " << r.message.toStdString();
    return Describe(r.chant.records);
}

inline std::unique_ptr<CNotation> Store(const GabcChant& chant)
{
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    ApplyGabc(chant, *n);
    return n;
}

inline std::vector<tagNoteDef> Content(const CNotation& n)
{
    std::vector<tagNoteDef> out;
    for (int i = 0; i < n.m_nCount; ++i) {
        tagNoteDef r{};
        r.glyph = n.m_notes[i].glyph;
        r.flags = n.m_notes[i].flags & ~NF_LAYOUT_MASK;
        r.complexPart = n.m_notes[i].complexPart;
        r.step = n.m_notes[i].step;
        out.push_back(r);
    }
    return out;
}

inline std::string Syllables(const std::vector<GabcSyllable>& syllables)
{
    std::string out;
    for (const GabcSyllable& s : syllables)
        out += s.text.toStdString() + "@" + std::to_string(s.record) + (s.endsWord ? " " : "- ");
    return out;
}

} // namespace neumora::test
