// An undo step's texts and lyric anchors: only what an edit changed is kept, and applying the
// change forward and back gives each side exactly.
#include "UndoDiff.h"

#include <gtest/gtest.h>

namespace {

// Syllables s0, s1, ... on records 0, 2, 4, ...
CLyricAnchors Syllables(int count)
{
    CLyricAnchors a;
    a.m_bKeepUnderNotes = true;
    for (int i = 0; i < count; ++i)
        a.m_anchors.push_back({2 * i, QStringLiteral("s%1").arg(i), i % 3 == 0});
    return a;
}

} // namespace

TEST(AnchorChange, KeepsOnlyWhatChangedAndGivesBothSidesBack)
{
    const CLyricAnchors base = Syllables(1000);
    // Moves each anchor on record "from" or later by that many records, as notes entered or
    // deleted before it would. shifted(1000, 1) leaves anchors 0 to 499 alone and takes anchor 500
    // from record 1000 to 1001.
    const auto shifted = [&](int from, int by) {
        CLyricAnchors a = base;
        for (tagLyricAnchor& x : a.m_anchors)
            if (x.nRecord >= from)
                x.nRecord += by;
        return a;
    };
    CLyricAnchors retyped = base;
    retyped.m_anchors[500].strSyllable = QStringLiteral("new");
    // Starting at 1001 leaves anchor 500 on record 1000 and sends anchor 501 from 1002 to 1003, so
    // record 1001 is free for the new syllable and the list stays in record order.
    CLyricAnchors oneMore = shifted(1001, 1);
    oneMore.m_anchors.insert(oneMore.m_anchors.begin() + 501, {1001, QStringLiteral("x"), false});
    CLyricAnchors moved = shifted(1000, -1);
    moved.m_anchors[499].nRecord = 997; // its record went: the syllable moved back a note
    CLyricAnchors switchedOff = base;
    switchedOff.m_bKeepUnderNotes = false;

    const struct {
        const char* name;
        CLyricAnchors after;
        int shift;
        size_t kept; // anchors the step holds, before and after together
    } cases[] = {
        {"unchanged", base, 0, 0},
        {"a note entered before half of them", shifted(1000, 1), 1, 0},
        {"a syllable retyped", retyped, 0, 2},
        {"a syllable with a note of its own", oneMore, 1, 1},
        {"a note deleted under a syllable", moved, -1, 4},
        {"the switch", switchedOff, 0, 0},
        {"all of them gone", CLyricAnchors(), 0, 1000},
        {"a shift that is not the records'", shifted(0, 5), 1, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tagAnchorChange change = tagAnchorChange::Between(base, c.after, c.shift);
        // A plain shift keeps no anchor at all and still has to count as a change, so Any() can't
        // go by the two lists alone.
        EXPECT_EQ(change.Any(), !(base == c.after));
        // A ceiling, not an exact count. In the last case the records move by 5 while Between is
        // told 1, so holding all 1000 anchors of both sides is allowed, but the round trip must
        // still be exact.
        EXPECT_LE(change.was.size() + change.now.size(), c.kept);
        CLyricAnchors a = base;
        change.Apply(a, true);
        EXPECT_EQ(a, c.after);
        change.Apply(a, false);
        EXPECT_EQ(a, base);
    }
}

TEST(TextChange, KeepsTheMiddleThatChangedAndGivesBothSidesBack)
{
    const QString line = QStringLiteral("Ky-ri-e e-le-i-son\nChri-ste\n");
    const struct {
        QString after;
        qsizetype kept; // characters held, before and after together
    } cases[] = {
        {line, 0},
        {QStringLiteral("Ky-ri-e e-lé-i-son\nChri-ste\n"), 2},
        {QStringLiteral("Ky-ri-e\ne-le-i-son\nChri-ste\n"), 2},
        {QStringLiteral("Ky-ri-e e-le-i-son\n"), 9},
        {QString(), line.size()},
        {line + QStringLiteral("Ky-"), 3},
    };
    for (const auto& c : cases) {
        const tagTextChange change = tagTextChange::Between(line, c.after);
        // Exact here: one letter swapped is one character before and one after, 2 in all. Dropping
        // the last line holds its 9 characters; both texts end in a newline, which must not count
        // as common start and common end at once.
        EXPECT_EQ(change.was.size() + change.now.size(), c.kept) << c.after.toStdString();
        QString text = line;
        change.Apply(text, true);
        EXPECT_EQ(text, c.after);
        change.Apply(text, false);
        EXPECT_EQ(text, line);
    }
}
