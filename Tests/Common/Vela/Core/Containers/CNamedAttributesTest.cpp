/*
 * Exercises a table of named texts through its setters, its iterators and its ways of copying.
 * Pairs walks names and values side by side and rebuilds the table as a sorted map, so whole
 * contents can be compared whatever order the table itself uses.
 */
#include "Vela/Core/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;

// The pairs as the two iterators give them side by side.
std::map<std::string, std::string> Pairs(IConstNamedAttributes const& attributes)
{
    std::map<std::string, std::string> pairs;
    // The caller owns the iterators it is handed, so they are put into owning pointers at once.
    std::unique_ptr<IConstValueIterator<char const*>> const names(attributes.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<char const*>> const values(attributes.CreateValuesIterator());
    // Pairing by position works only if both iterators follow the same order and the table does
    // not change during the walk.
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        pairs[names->GetValue()] = values->GetValue();
    // Both must run out together; a rest on one side would mean that names and values do not match
    // up.
    EXPECT_TRUE(names->IsEnd() && values->IsEnd());
    return pairs;
}

TEST(CNamedAttributesTest, NeverStoresAnEmptyOrNullNameAndReadsANullValueAsEmpty)
{
    CNamedAttributes attributes;
    // Setting an empty or null name is silently ignored, so only "k" is counted below.
    attributes.SetValue("", "x");
    attributes.SetValue(nullptr, "x");
    // Stored as the empty text, which keeps "k" distinct from an absent name, for which GetValue
    // gives null.
    attributes.SetValue("k", nullptr);

    EXPECT_EQ(1, attributes.GetCount());
    EXPECT_STREQ("", attributes.GetValue("k"));
    EXPECT_EQ(nullptr, attributes.GetValue(""));
    EXPECT_EQ(nullptr, attributes.GetValue(nullptr));
    EXPECT_EQ(nullptr, attributes.GetValue("absent"));
}

TEST(CNamedAttributesTest, SettingAnExistingNameReplacesItsValueAndRemovingForgetsIt)
{
    CNamedAttributes attributes;
    attributes.SetValue("a", "1");
    attributes.SetValue("a", "2");
    attributes.SetValue("b", "3");
    attributes.RemoveValue("b");
    // Removing an absent or null name is accepted and changes nothing.
    attributes.RemoveValue("absent");
    attributes.RemoveValue(nullptr);

    EXPECT_EQ((std::map<std::string, std::string>{{"a", "2"}}), Pairs(attributes));
    attributes.Clear();
    EXPECT_EQ(0, attributes.GetCount());
}

TEST(CNamedAttributesTest, IteratorsStartAtTheEndAndWalkNamesAndValuesInStep)
{
    CNamedAttributes attributes;
    for (char const* name : {"x", "alpha", "beta", "gamma"})
        attributes.SetValue(name, (std::string(name) + "-value").c_str());
    std::unique_ptr<IConstValueIterator<char const*>> const names(attributes.CreateNamesIterator());

    // A new iterator stands at the end and gives null until First is called.
    EXPECT_TRUE(names->IsEnd());
    EXPECT_EQ(nullptr, names->GetValue());
    names->First();
    EXPECT_FALSE(names->IsEnd());
    // Reset returns to that end state, not to the first element.
    names->Reset();
    EXPECT_TRUE(names->IsEnd());

    auto const pairs = Pairs(attributes);
    ASSERT_EQ(4u, pairs.size());
    // Each value was built from its name, so a value paired with the wrong name would show up
    // here.
    for (auto const& pair : pairs)
        EXPECT_EQ(pair.first + "-value", pair.second);
}

TEST(CNamedAttributesTest, CopiesKeepTheirOwnTextsAndCopyFromKeepsNamesTheSourceLacks)
{
    CNamedAttributes source;
    source.SetValue("a", "1");
    source.SetValue("b", "2");
    CNamedAttributes copy(source);
    // The cast picks the constructor that takes the interface instead of the copy constructor used
    // above.
    CNamedAttributes fromInterface(static_cast<IConstNamedAttributes const&>(source));
    CNamedAttributes merged;
    merged.SetValue("b", "old");
    merged.SetValue("c", "3");
    // Overwrites "b" with "2", adds "a" and keeps "c", which the source lacks.
    merged.CopyFrom(source);
    // Copying a table into itself must leave it unchanged.
    merged.CopyFrom(merged);
    // Changed after all the copies are made, so a text shared with the source would show as
    // "changed".
    source.SetValue("a", "changed");

    EXPECT_STREQ("1", copy.GetValue("a"));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}), Pairs(fromInterface));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"c", "3"}}), Pairs(merged));
}
}
}
