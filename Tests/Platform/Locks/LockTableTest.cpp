/*
 * Compares the lock table compiled into the code with the Markdown document that
 * VELA_LOCK_TABLE_FILE names. ReadTable turns the document's table rows into one CDocumented for
 * each lock name, Written turns a code row into the same form, and Differences matches the two by
 * name and returns one line of text for each mismatch, in either direction. The first test wants
 * no differences. The second edits a copy of the text in memory and wants at least one, which
 * shows that the parser really reads the column that was changed.
 */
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
using Platform::Locks::SLockRow;

// What Source/LOCKS.md says of one lock: its rank (0: a leaf, -1: not ranked), the words of its
// "checks" column and the locks of its "takes inside" column.
struct CDocumented
{
    int m_Rank = 0;
    // Sets, so the order in which a cell or a code row lists its words or locks makes no
    // difference to the comparison.
    std::set<std::string> m_Checks;
    std::set<std::string> m_Inner;

    bool operator==(CDocumented const& other) const
    {
        return m_Rank == other.m_Rank && m_Checks == other.m_Checks && m_Inner == other.m_Inner;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CDocumented. PrintToString in Differences goes through it.
void PrintTo(CDocumented const& lock, std::ostream* stream)
{
    *stream << "rank " << lock.m_Rank << ", checks {";
    for (std::string const& word : lock.m_Checks)
        *stream << " '" << word << "'";
    *stream << " }, takes inside {";
    for (std::string const& name : lock.m_Inner)
        *stream << " '" << name << "'";
    *stream << " }";
}

std::string Trimmed(std::string const& text)
{
    // Strips spaces only, not tabs. For " audio " the start is 1 and the last letter is at 5, so 5
    // characters are kept. A text of spaces alone has no start and gives an empty string.
    std::size_t const start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Empty parts in the middle are kept, so later columns keep their index. An empty text gives no
// parts, and a separator at the very end adds none: "a||b|" gives "a", "" and "b".
std::vector<std::string> Split(std::string const& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// Dropping the leading bar makes the first column cell 0. The cells keep their padding: "| 4 | x
// |" gives " 4 " and " x ".
std::vector<std::string> Cells(std::string const& line)
{
    return Split(line.substr(1), '|');
}

std::vector<std::string> BoldNames(std::string const& text)
{
    std::vector<std::string> names;
    // Marks are taken in pairs, and the scan resumes behind the closing one so that it isn't read
    // as the next opening. "**a** (b), **c**" gives "a" and "c"; an opening mark without a partner
    // ends the scan.
    for (std::size_t start = text.find("**"); start != std::string::npos; start = text.find("**", start))
    {
        std::size_t const end = text.find("**", start + 2);
        if (end == std::string::npos)
            break;
        names.push_back(text.substr(start + 2, end - start - 2));
        start = end + 2;
    }
    return names;
}

// Blank pieces are dropped, so an empty cell gives the empty set, which equals that of a code row
// without flags.
std::set<std::string> Words(std::string const& cell)
{
    std::set<std::string> words;
    for (std::string const& word : Split(cell, ','))
    {
        if (!Trimmed(word).empty())
            words.insert(Trimmed(word));
    }
    return words;
}

// A "checks" cell of a row of several locks says each one's words after its name
// ("the input objects lock: recursive, audio; the output objects lock: recursive"); a row of one
// lock, or of locks that share their words, says them once.
std::set<std::string> ChecksOf(std::string const& name, std::string const& cell)
{
    if (cell.find(':') == std::string::npos)
        return Words(cell);
    for (std::string const& part : Split(cell, ';'))
    {
        std::size_t const colon = part.find(':');
        if (colon != std::string::npos && Trimmed(part.substr(0, colon)) == name)
            return Words(part.substr(colon + 1));
    }
    // No flag is written with this word, so a lock that its row's cell leaves out shows up as a
    // difference instead of passing for one without checks.
    return {"(no words for this lock)"};
}

std::set<std::string> InnerOf(std::string const& cell)
{
    std::vector<std::string> const names = BoldNames(cell);
    return {names.begin(), names.end()};
}

// The locks of the rank table, the leaves' table and the unranked table, by name.
std::map<std::string, CDocumented> ReadTable(std::istream& file)
{
    std::map<std::string, CDocumented> locks;
    std::string section;
    for (std::string line; std::getline(file, line);)
    {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test. The heading stays in force for the rows below it until the next one.
        if (line.rfind("## ", 0) == 0)
            section = line;
        if (line.rfind("| ", 0) != 0)
            continue;
        std::vector<std::string> const cells = Cells(line);
        // Character 0 of the cell is the padding space, so character 1 is the first of its text.
        // Rows that don't start with a number, such as the dashes under a header, are passed over
        // before stoi could throw on them.
        if (section == "## The ranks" && cells.size() > 3 && std::isdigit(static_cast<unsigned char>(cells[0][1])))
        {
            // One row may name several locks; each gets an entry of its own with the shared rank
            // and inner locks. stoi skips the padding: " 4 " gives 4.
            for (std::string const& name : BoldNames(cells[1]))
                locks[name] = {std::stoi(cells[0]), ChecksOf(name, cells[2]), InnerOf(cells[3])};
        }
        else if (section == "## Leaves" && cells.size() > 2)
        {
            // A row without a bold name adds nothing, so header rows need no test of their own
            // here.
            for (std::string const& name : BoldNames(cells[0]))
                locks[name] = {0, ChecksOf(name, cells[1]), InnerOf(cells[2])};
        }
        else if (section == "## Not ranked" && cells.size() > 1)
        {
            // This table is read without inner locks, so an unranked code row that lists some
            // counts as a difference.
            for (std::string const& name : BoldNames(cells[0]))
                locks[name] = {-1, ChecksOf(name, cells[1]), {}};
        }
    }
    return locks;
}

// The row as LOCKS.md writes it.
CDocumented Written(SLockRow const& row)
{
    CDocumented written;
    written.m_Rank = row.m_Rank;
    struct CWord
    {
        Platform::Locks::ELockFlag m_Flag;
        char const* m_Word;
    };
    // The comparison sees only the flags listed here, so a new flag needs its word added.
    CWord const words[] = {{Platform::Locks::kRecursive, "recursive"},
                           {Platform::Locks::kAudio, "audio"},
                           {Platform::Locks::kHoldsHostCalls, "holds host calls"},
                           {Platform::Locks::kSetUp, "set-up"}};
    for (CWord const& word : words)
    {
        if (row.Has(word.m_Flag))
            written.m_Checks.insert(word.m_Word);
    }
    // The row holds lock identifiers while the document holds names, so each goes through RowOf to
    // get its name.
    for (std::size_t i = 0; i < row.m_InnerCount; ++i)
        written.m_Inner.insert(Platform::Locks::RowOf(row.m_Inner[i]).m_Name);
    return written;
}

// Which rows differ between the code's table and a document; empty when they agree.
std::vector<std::string> Differences(std::istream& document)
{
    std::map<std::string, CDocumented> documented = ReadTable(document);
    std::vector<std::string> differences;
    for (SLockRow const& row : Platform::Locks::kLockTable)
    {
        auto const found = documented.find(row.m_Name);
        if (found == documented.end())
        {
            differences.push_back(std::string(row.m_Name) + ": not in LOCKS.md");
            continue;
        }
        if (!(found->second == Written(row)))
        {
            differences.push_back(std::string(row.m_Name) + ": LOCKS.md says " + testing::PrintToString(found->second) +
                                  ", the code " + testing::PrintToString(Written(row)));
        }
        // Matched entries are taken out, so whatever is left after the loop is known to the
        // document alone. A second code row of the same name would find its entry gone and be
        // reported too.
        documented.erase(found);
    }
    for (auto const& [name, lock] : documented)
        differences.push_back("LOCKS.md's " + name + " has no row in the code");
    return differences;
}

// A file that can't be opened gives an empty string, which both tests turn into a failure.
std::string ReadDocument()
{
    std::ifstream file(VELA_LOCK_TABLE_FILE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LockTableTest, TheCodesRowsAreTheDocumentsRanksChecksAndInnerLocks)
{
    std::string const document = ReadDocument();
    ASSERT_FALSE(document.empty()) << VELA_LOCK_TABLE_FILE;
    std::istringstream stream(document);
    for (std::string const& difference : Differences(stream))
        ADD_FAILURE() << difference;
}

// One column of one row changed in the document, each in turn: the comparison sees it.
TEST(LockTableTest, AChangeToAnyColumnOfOneRowIsADifference)
{
    std::string const document = ReadDocument();
    struct CCase
    {
        char const* m_Change;
        char const* m_From;
        char const* m_To;
    };
    // Each m_From has to match the document to the letter, spaces included. Rewording one of these
    // rows there means rewording its case here, or the search below fails.
    CCase const cases[] = {
        {"a rank", "| 4 | **the state lock**", "| 3 | **the state lock**"},
        {"a name", "**the history lock**", "**the undo history lock**"},
        {"a word of a ranked row's checks", "| recursive, holds host calls |  | `Platform/Cocoa/GUILock.h`",
         "| recursive |  | `Platform/Cocoa/GUILock.h`"},
        {"a word of one lock of a row of several", "the input objects lock: recursive, audio;",
         "the input objects lock: recursive;"},
        {"a word of a leaf's checks", "| **the invokers' link lock** (`COSXThreadInvoker.cpp`) |  |",
         "| **the invokers' link lock** (`COSXThreadInvoker.cpp`) | recursive |"},
        {"a word of an unranked lock's checks",
         "| **a run's lock** (the timer handle's, the invoker serializer's run "
         "lock, the locked list's walk) | recursive |",
         "| **a run's lock** (the timer handle's, the invoker serializer's run lock, the locked list's walk) |  |"},
        {"a ranked row's inner locks", "| recursive | **a view's invoker execution lock** |", "| recursive |  |"},
        {"a leaf's inner locks", "| **the chunk texts lock** | `Vela/System`", "|  | `Vela/System`"},
        {"the processing lock's set-up", "| recursive, audio, set-up |", "| recursive, audio |"},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.m_Change);
        std::size_t const at = document.find(c.m_From);
        ASSERT_NE(std::string::npos, at) << c.m_From;
        // Each case edits a fresh copy, and only the first match in it, so the changes don't add
        // up and a difference comes from this case alone.
        std::string changed = document;
        changed.replace(at, std::string(c.m_From).size(), c.m_To);
        std::istringstream stream(changed);
        EXPECT_FALSE(Differences(stream).empty());
    }
}
}
}
