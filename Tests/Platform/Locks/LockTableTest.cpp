#include "Platform/Locks/LockTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
// What Source/LOCKS.md says of one lock: its rank (0: a leaf, -1: not ranked) and, for a leaf,
// the locks it takes inside.
struct CDocumented
{
    int m_Rank = 0;
    std::set<std::string> m_Inner;
};

std::vector<std::string> Cells(std::string const& line)
{
    std::vector<std::string> cells;
    std::stringstream stream(line.substr(1));
    std::string cell;
    while (std::getline(stream, cell, '|'))
        cells.push_back(cell);
    return cells;
}

std::set<std::string> BoldNames(std::string const& text)
{
    std::set<std::string> names;
    for (std::size_t start = text.find("**"); start != std::string::npos; start = text.find("**", start))
    {
        std::size_t const end = text.find("**", start + 2);
        if (end == std::string::npos)
            break;
        names.insert(text.substr(start + 2, end - start - 2));
        start = end + 2;
    }
    return names;
}

// The locks of the rank table, the leaves' table and the unranked table, by name.
std::map<std::string, CDocumented> ReadTable(char const* path)
{
    std::ifstream file(path);
    std::map<std::string, CDocumented> locks;
    std::string section;
    for (std::string line; std::getline(file, line);)
    {
        if (line.rfind("## ", 0) == 0)
            section = line;
        if (line.rfind("| ", 0) != 0)
            continue;
        std::vector<std::string> const cells = Cells(line);
        if (section == "## The ranks" && cells.size() > 1 && std::isdigit(static_cast<unsigned char>(cells[0][1])))
        {
            for (std::string const& name : BoldNames(cells[1]))
                locks[name].m_Rank = std::stoi(cells[0]);
        }
        else if (section == "## Leaves" && cells.size() > 4)
        {
            for (std::string const& name : BoldNames(cells[0]))
                locks[name] = {0, BoldNames(cells[4])};
        }
        else if (section == "## Not ranked" && !cells.empty())
        {
            for (std::string const& name : BoldNames(cells[0]))
                locks[name].m_Rank = -1;
        }
    }
    return locks;
}

TEST(LockTableTest, TheCodesRowsAreTheDocumentsRanksLeavesAndInnerLocks)
{
    std::map<std::string, CDocumented> documented = ReadTable(VELA_LOCK_TABLE_FILE);
    ASSERT_FALSE(documented.empty()) << VELA_LOCK_TABLE_FILE;
    for (Platform::Locks::SLockRow const& row : Platform::Locks::kLockTable)
    {
        SCOPED_TRACE(row.m_Name);
        auto const found = documented.find(row.m_Name);
        ASSERT_NE(documented.end(), found) << "not in LOCKS.md";
        EXPECT_EQ(row.m_Rank, found->second.m_Rank);
        if (row.m_Rank == 0)
        {
            std::set<std::string> inner;
            for (std::size_t i = 0; i < row.m_InnerCount; ++i)
                inner.insert(Platform::Locks::RowOf(row.m_Inner[i]).m_Name);
            EXPECT_EQ(found->second.m_Inner, inner);
        }
        documented.erase(found);
    }
    for (auto const& [name, lock] : documented)
        ADD_FAILURE() << "LOCKS.md's " << name << " has no row in the code";
}
}
}
