/*
 * Checks the order that LessByName gives a list of named integers, byte order and equal names
 * included, by turning the sorted list into text.
 */
#include "Vela/Serialization/CSerializableNamedElement.h"

#include "Vela/Serialization/TSerializableNamedValue.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using CNamedNumber = Vela::Serialization::TSerializableNamedValue<int>;

// The value is joined to the name so that elements with equal names, such as a=2 and a=4, can
// still be told apart.
std::vector<std::string> Names(std::list<CNamedNumber> const& list)
{
    std::vector<std::string> names;
    for (CNamedNumber const& element : list)
        names.push_back(element.name.GetString() + std::string("=") + std::to_string(element.value));
    return names;
}

TEST(CSerializableNamedElementTest, LessByNameSortsBytewiseAndKeepsEqualNamesInTheirOrder)
{
    std::list<CNamedNumber> list;
    list.emplace_back("b", 1);
    list.emplace_back("a", 2);
    list.emplace_back("B", 3);
    list.emplace_back("a", 4);
    list.emplace_back(nullptr, 5);
    list.emplace_back("", 6);
    list.emplace_back("\xC3\xA9", 7);
    // std::list::sort is stable, so 5 (unset name) stays ahead of 6 (empty name) as long as
    // neither compares less than the other.
    list.sort(Vela::Serialization::LessByName);
    // Upper case before lower case, a byte from 128 up after both, an unset name as the empty text.
    EXPECT_EQ((std::vector<std::string>{"=5", "=6", "B=3", "a=2", "a=4", "b=1", "\xC3\xA9=7"}), Names(list));
}
}
}
