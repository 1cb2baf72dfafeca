/*
 * Runs ScanPresetFolder over real folders, files and symbolic links, and checks what it puts into
 * a flat preset list and into a folder tree whose items are positions in that list. Two tests set
 * the root's modification time by hand to tell a fresh listing of the folder from a remembered
 * one. Before a repeated scan, ScanAgain empties the list and the tree, so the comparison covers
 * that scan's results alone.
 */
#include "Vela/Audio/Plugin/PresetFolderScan.h"

#include "Support/CTemporaryFolder.h"
#include "Vela/Audio/Plugin/IPresetOwner.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

// The scan takes an owner for its presets. No test here applies one, so an empty result is enough.
class CNoOwner final : public IPresetOwner
{
public:
    CPresetResult ApplyPresetFile(int, char const*) override { return {}; }
};

// A presets folder on disk and the list and tree a scan fills from it.
class PresetFolderScanTest : public testing::Test
{
protected:
    // mkdir creates a single level, so a parent must be added before its children. A failed
    // ASSERT_EQ leaves only this helper, and the test itself goes on.
    void AddFolder(std::string const& relative) { ASSERT_EQ(0, mkdir((m_Root / relative).c_str(), 0700)); }
    // The temporary stream closes the file at the end of the statement. Adding an entry also moves
    // its folder's modification time to the present, which the change-time tests either rely on or
    // undo with SetRootChanged.
    void AddFile(std::string const& relative) { std::ofstream(m_Root / relative) << "<Preset/>"; }
    void AddLink(std::string const& relative, std::string const& target)
    {
        ASSERT_EQ(0, symlink(target.c_str(), (m_Root / relative).c_str()));
    }

    // The base is added to a preset's position to give its index, but not to the tree's items:
    // with base 3, the preset at position 1 has index 4 and is item 1 in the tree.
    void Scan(int indexBase) { ScanPresetFolder(m_Root.GetPath().c_str(), m_Tree, m_Presets, &m_Owner, indexBase); }
    void ScanAgain()
    {
        m_Presets.SetCount(0, true);
        m_Tree.Clear();
        Scan(0);
    }
    // Sets the root folder's change time, as an entry added or removed at that time would.
    void SetRootChanged(std::time_t seconds)
    {
        // UTIME_OMIT leaves the access time alone. The modification time gets zero nanoseconds, so
        // two calls with the same seconds give exactly equal times.
        timespec const times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, m_Root.GetPath().c_str(), times, 0));
    }

    // Lists the node's own items only, not those of its sub-folders.
    std::vector<int> Items(Vela::Containers::IFolder<int> const& node) const
    {
        std::vector<int> items;
        for (int i = 0; i < node.GetItems().GetCount(); ++i)
            items.push_back(node.GetItems().GetValue(i));
        return items;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_Presets.GetCount(); ++i)
            names.push_back(m_Presets.GetAt(i).GetName());
        return names;
    }

    Vela::Testing::CTemporaryFolder m_Root;
    CNoOwner m_Owner;
    CPresetFiles m_Presets;
    CPresetsFolder m_Tree{"User Presets"};
};

TEST_F(PresetFolderScanTest, SubFoldersComeFirstThenTheFolderOwnPresetFilesInByteOrder)
{
    AddFile("Y.preset");
    AddFile("A.preset");
    // B.PRESET and C must both be missing from the result: the extension is matched with its case,
    // and a file without it is no preset.
    AddFile("B.PRESET");
    AddFile("C");
    AddFile("Default.preset");
    AddFolder("Sub");
    AddFile("Sub/X.preset");
    AddFile("Sub/Default.preset");
    AddFolder("Empty");

    Scan(3);

    // Empty adds nothing, Sub adds Default and X at positions 0 and 1, and the root's A, Default
    // and Y follow at 2 to 4. Default gets no special place; it sorts between A and X like other
    // names.
    EXPECT_EQ((std::vector<std::string>{"Default", "X", "A", "Default", "Y"}), Names());
    for (int i = 0; i < m_Presets.GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(3 + i, m_Presets.GetItem(i).GetIndex());
    }
    EXPECT_EQ(m_Root / "Sub/X.preset", m_Presets.GetItem(1).GetPath());
    EXPECT_EQ((std::vector<int>{2, 3, 4}), Items(m_Tree));
    ASSERT_EQ(2, m_Tree.GetSubFolders().GetCount());
    EXPECT_STREQ("Empty", m_Tree.GetSubFolders().GetAt(0).GetName());
    // A folder without presets still gets its node in the tree.
    EXPECT_TRUE(Items(m_Tree.GetSubFolders().GetAt(0)).empty());
    EXPECT_STREQ("Sub", m_Tree.GetSubFolders().GetAt(1).GetName());
    EXPECT_EQ((std::vector<int>{0, 1}), Items(m_Tree.GetSubFolders().GetAt(1)));
}

TEST_F(PresetFolderScanTest, LinkBackUpTheFolderPathIsSkippedWhileLinkedPresetFoldersAreScanned)
{
    Vela::Testing::CTemporaryFolder elsewhere;
    std::ofstream(elsewhere / "Shared.preset") << "<Preset/>";
    AddFolder("Sub");
    AddFile("Sub/X.preset");
    // Loop points to the root, which contains Sub, so following it would list the same folders
    // again.
    AddLink("Sub/Loop", m_Root.GetPath());
    AddLink("Linked", elsewhere.GetPath());

    Scan(0);

    EXPECT_EQ((std::vector<std::string>{"Shared", "X"}), Names());
    ASSERT_EQ(2, m_Tree.GetSubFolders().GetCount());
    EXPECT_STREQ("Linked", m_Tree.GetSubFolders().GetAt(0).GetName());
    // Sub comes second, after Linked. The skipped link leaves no node, not even an empty one.
    EXPECT_EQ(0, m_Tree.GetSubFolders().GetAt(1).GetSubFolders().GetCount());
}

// A file slipped in behind the change time's back (no writer can: the change time follows every
// entry added) shows whether a scan lists the folder again.
TEST_F(PresetFolderScanTest, FolderStillForSecondsIsListedOnceUntilItChanges)
{
    std::time_t const longAgo = std::time(nullptr) - 3600;
    AddFile("A.preset");
    SetRootChanged(longAgo);
    Scan(0);

    AddFile("B.preset");
    // Adding B moved the time to the present. With the old time back the folder looks unchanged,
    // so the scan must answer from its first listing, without B.
    SetRootChanged(longAgo);
    ScanAgain();
    EXPECT_EQ((std::vector<std::string>{"A"}), Names());

    AddFile("C.preset");
    // This time the change time is left as adding C set it, so the folder is listed again and B
    // turns up as well.
    ScanAgain();
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Names());
}

TEST_F(PresetFolderScanTest, FolderChangedMomentsAgoIsListedOnEveryScan)
{
    std::time_t const justNow = std::time(nullptr);
    AddFile("A.preset");
    SetRootChanged(justNow);
    Scan(0);

    // Within the file system's clock tick of the first listing, the change time can stay as it was.
    AddFile("B.preset");
    // The time equals the one at the first scan, yet B must be found: a time this recent does not
    // prove the earlier listing complete.
    SetRootChanged(justNow);
    ScanAgain();
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Names());
}

TEST_F(PresetFolderScanTest, MissingOrUnnamedFolderAddsNothing)
{
    for (char const* folder : {"", "/nonexistent/vela/presets"})
    {
        SCOPED_TRACE(folder);
        ScanPresetFolder(folder, m_Tree, m_Presets, &m_Owner, 0);
        EXPECT_EQ(0, m_Presets.GetCount());
        EXPECT_EQ(0, m_Tree.GetSubFolders().GetCount());
        EXPECT_TRUE(Items(m_Tree).empty());
    }
}
}
}
