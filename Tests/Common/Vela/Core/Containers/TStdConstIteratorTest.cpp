/*
 * Checks an iterator that walks a standard container and shows each element through an adapter.
 * Walk calls First itself, so it works from whatever state the iterator is in, and it copies the
 * elements so that they can be compared as a list.
 */
#include "Vela/Core/Containers/TStdConstIterator.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;

struct CEntry
{
    std::string name;
};

// Views an entry by its name, as the multiple links view a source entry by its value.
struct CNameAdapter
{
    // Returns a reference into the entry, so the result is valid only as long as the entry.
    static std::string const& Get(CEntry const& entry) { return entry.name; }
};

std::vector<std::string> Walk(IConstIterator<std::string>& iterator)
{
    std::vector<std::string> seen;
    for (iterator.First(); !iterator.IsEnd(); iterator.Next())
        seen.push_back(iterator.GetCurrent());
    return seen;
}

TEST(TStdConstIteratorTest, WalksTheAdaptedElementsInOrderFromTheEndState)
{
    std::list<CEntry> const entries = {{"a"}, {"b"}, {"c"}};
    TStdConstIterator<std::string, std::list<CEntry>, CNameAdapter> iterator(entries);
    EXPECT_TRUE(iterator.IsEnd());

    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Walk(iterator));
    // Next at the end must stay there and not step past it.
    iterator.Next();
    EXPECT_TRUE(iterator.IsEnd());

    iterator.First();
    iterator.Next();
    EXPECT_EQ("b", iterator.GetCurrent());
    // Leaves the middle of a walk for the end state.
    iterator.Reset();
    EXPECT_TRUE(iterator.IsEnd());
    // A second walk sees the same elements again.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Walk(iterator));
}

TEST(TStdConstIteratorTest, AnEmptyContainerIsAtItsEndAfterFirst)
{
    std::vector<std::string> const names;
    TStdConstIterator<std::string, std::vector<std::string>, TSameElementAdapter<std::string>> iterator(names);
    EXPECT_TRUE(Walk(iterator).empty());
    // With no element to stand on, First goes straight to the end.
    iterator.First();
    EXPECT_TRUE(iterator.IsEnd());
}
}
}
