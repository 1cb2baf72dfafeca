/*
 * Checks an iterator that yields values, here each map key as a plain text, and null whenever it
 * stands at the end. It starts in that end state, so First must come before the first read. Walk
 * copies the keys into strings, as the iterator gives only pointers.
 */
#include "Vela/Core/Containers/TStdConstValueIterator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;

// An ordered map, so that the walk's order is known.
using CTable = std::map<std::string, int>;
using CNamesIterator = TStdConstValueIterator<char const*, CTable, CMapKeyTextAccessor>;

std::vector<std::string> Walk(IConstValueIterator<char const*>& iterator)
{
    std::vector<std::string> seen;
    for (iterator.First(); !iterator.IsEnd(); iterator.Next())
        seen.push_back(iterator.GetValue());
    return seen;
}

TEST(TStdConstValueIteratorTest, YieldsEachKeyFromTheStartStateAndNullAtTheEnd)
{
    CTable const table = {{"a", 1}, {"b", 2}};
    CNamesIterator iterator(table);
    EXPECT_TRUE(iterator.IsEnd());
    EXPECT_EQ(nullptr, iterator.GetValue());

    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Walk(iterator));
    // A further Next at the end must neither move on nor make GetValue read an element.
    iterator.Next();
    EXPECT_TRUE(iterator.IsEnd());
    EXPECT_EQ(nullptr, iterator.GetValue());

    iterator.First();
    EXPECT_STREQ("a", iterator.GetValue());
    iterator.Reset();
    EXPECT_TRUE(iterator.IsEnd());
}

TEST(TStdConstValueIteratorTest, ReadsTheLiveContainer)
{
    CTable table;
    CNamesIterator iterator(table);
    iterator.First();
    EXPECT_TRUE(iterator.IsEnd());

    // Added after the iterator was made and had reached its end: the next First must look at the
    // container afresh to find this key.
    table["late"] = 3;
    EXPECT_EQ((std::vector<std::string>{"late"}), Walk(iterator));
}
}
}
