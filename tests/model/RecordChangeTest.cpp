// The records an edit replaced, from two stores given as the steps of their punctums.
#include "Printers.h"
#include "RecordBuilders.h"
#include "RecordChange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<tagNoteDef> Punctums(std::initializer_list<int> steps)
{
    std::vector<tagNoteDef> records;
    for (int step : steps)
        records.push_back(neumora::test::Record(GLYPH_PUNCTUM, step));
    return records;
}

// One row of the table: the stores before and after an edit, the record the edit was at, and the
// change as first index, count taken out, count put in. From {0, 1, 2} to {0, 7, 8, 2} the ends 0
// and 2 are common, so the change is {1, 1, 2}.
struct DiffCase {
    const char* name;
    std::vector<tagNoteDef> was, now;
    // May lie outside the stores: the rows with -1 and 5 expect the change at the nearest place
    // that fits, 0 and 3.
    int editRecord;
    tagRecordChange change;
};

TEST(DiffRecords, TheReplacedRangeBetweenTheCommonEnds)
{
    // With no difference the first index is the length of the common start, hence {3, 0, 0} and
    // not {0, 0, 0}.
    const DiffCase cases[] = {
        {"nothing changed", Punctums({0, 1, 2}), Punctums({0, 1, 2}), 0, {3, 0, 0}},
        {"one went in", Punctums({0, 1, 2}), Punctums({0, 1, 5, 2}), 2, {2, 0, 1}},
        {"one went out", Punctums({0, 1, 2}), Punctums({0, 2}), 1, {1, 1, 0}},
        {"one became two", Punctums({0, 1, 2}), Punctums({0, 7, 8, 2}), 1, {1, 1, 2}},
        {"into an empty chant", Punctums({}), Punctums({3, 4}), 0, {0, 0, 2}},
        {"all went", Punctums({3, 4}), Punctums({}), 0, {0, 2, 0}},
        // Among equal neighbours the edit's place says which one went in or out.
        {"in among equals, at the edit", Punctums({1, 1, 1}), Punctums({1, 1, 1, 1}), 1, {1, 0, 1}},
        {"in among equals, at the end", Punctums({1, 1, 1}), Punctums({1, 1, 1, 1}), 5, {3, 0, 1}},
        {"out among equals, at the first", Punctums({4, 4, 4}), Punctums({4, 4}), 0, {0, 1, 0}},
        {"a Backspace at the start", Punctums({4, 4}), Punctums({4}), -1, {0, 1, 0}},
        // Only a neighbour equal to the moved record lets the change move.
        {"equals end where the content does", Punctums({2, 1, 1}), Punctums({2, 1, 1, 1}), 0, {1, 0, 1}},
    };
    for (const DiffCase& c : cases)
        EXPECT_EQ(neumora::DiffRecords(c.was, c.now, c.editRecord), c.change) << c.name;
}

TEST(DiffRecords, WhatTheLayoutRecomputesIsNoChange)
{
    std::vector<tagNoteDef> was = Punctums({0, 1}), now = was;
    now[1].rect = tagRect{10, 0, 20, -10};
    now[1].gap = 7;
    now[1].flags |= NF_LEDGER;
    EXPECT_FALSE(neumora::DiffRecords(was, now, 0).Any());
    // The layout differences above stay in place, so the reported range comes from the dot alone.
    now[1].flags |= NF_DOT;
    EXPECT_EQ(neumora::DiffRecords(was, now, 0), (tagRecordChange{1, 1, 1})) << "a dot is content";
    // Back to equal stores first: with the dot left on record 1 the range would span both records,
    // {0, 2, 2}.
    now = was;
    now[0].complexPart = CP_FIRST;
    EXPECT_EQ(neumora::DiffRecords(was, now, 0), (tagRecordChange{0, 1, 1})) << "so is the place in a neume";
}

} // namespace
