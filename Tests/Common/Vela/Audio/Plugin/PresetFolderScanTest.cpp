#include "Vela/Audio/Plugin/PresetFolderScan.h"

#include "Vela/Audio/Plugin/IPresetOwner.h"
#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using Vela::Audio::Plugin::CPresetFiles;
using Vela::Audio::Plugin::CPresetsFolder;
using Vela::Audio::Plugin::IPresetOwner;
using Vela::Audio::Plugin::ScanPresetFolder;

class CNoOwner final : public IPresetOwner
{
public:
    void SetCurrentProgram(int) override {}
    bool LoadPresetFromFile(char const*) override { return false; }
};

// A presets folder on disk and the list and tree a scan fills from it.
class PresetFolderScanTest : public testing::Test
{
protected:
    void AddFolder(std::string const& relative) { ASSERT_EQ(0, mkdir((m_root / relative).c_str(), 0700)); }
    void AddFile(std::string const& relative) { std::ofstream(m_root / relative) << "<Preset/>"; }
    void AddLink(std::string const& relative, std::string const& target)
    {
        ASSERT_EQ(0, symlink(target.c_str(), (m_root / relative).c_str()));
    }

    void Scan(int indexBase) { ScanPresetFolder(m_root.GetPath().c_str(), m_tree, m_presets, &m_owner, indexBase); }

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
        for (int i = 0; i < m_presets.GetCount(); ++i)
            names.push_back(m_presets.GetAt(i).GetName());
        return names;
    }

    VelaTest::CTemporaryFolder m_root;
    CNoOwner m_owner;
    CPresetFiles m_presets;
    CPresetsFolder m_tree{"User Presets"};
};

TEST_F(PresetFolderScanTest, SubFoldersComeFirstThenTheFolderOwnPresetFilesInByteOrder)
{
    AddFile("Y.preset");
    AddFile("A.preset");
    AddFile("B.PRESET");
    AddFile("C");
    AddFile("Default.preset");
    AddFolder("Sub");
    AddFile("Sub/X.preset");
    AddFile("Sub/Default.preset");
    AddFolder("Empty");

    Scan(3);

    EXPECT_EQ((std::vector<std::string>{"Default", "X", "A", "Default", "Y"}), Names());
    for (int i = 0; i < m_presets.GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(3 + i, m_presets.GetItem(i).GetIndex());
    }
    EXPECT_EQ(m_root / "Sub/X.preset", m_presets.GetItem(1).GetPath());
    EXPECT_EQ((std::vector<int>{2, 3, 4}), Items(m_tree));
    ASSERT_EQ(2, m_tree.GetSubFolders().GetCount());
    EXPECT_STREQ("Empty", m_tree.GetSubFolders().GetAt(0).GetName());
    EXPECT_TRUE(Items(m_tree.GetSubFolders().GetAt(0)).empty());
    EXPECT_STREQ("Sub", m_tree.GetSubFolders().GetAt(1).GetName());
    EXPECT_EQ((std::vector<int>{0, 1}), Items(m_tree.GetSubFolders().GetAt(1)));
}

TEST_F(PresetFolderScanTest, LinkBackUpTheFolderPathIsSkippedWhileLinkedPresetFoldersAreScanned)
{
    VelaTest::CTemporaryFolder elsewhere;
    std::ofstream(elsewhere / "Shared.preset") << "<Preset/>";
    AddFolder("Sub");
    AddFile("Sub/X.preset");
    AddLink("Sub/Loop", m_root.GetPath());
    AddLink("Linked", elsewhere.GetPath());

    Scan(0);

    EXPECT_EQ((std::vector<std::string>{"Shared", "X"}), Names());
    ASSERT_EQ(2, m_tree.GetSubFolders().GetCount());
    EXPECT_STREQ("Linked", m_tree.GetSubFolders().GetAt(0).GetName());
    EXPECT_EQ(0, m_tree.GetSubFolders().GetAt(1).GetSubFolders().GetCount());
}

TEST_F(PresetFolderScanTest, MissingOrUnnamedFolderAddsNothing)
{
    for (char const* folder : {"", "/nonexistent/vela/presets"})
    {
        SCOPED_TRACE(folder);
        ScanPresetFolder(folder, m_tree, m_presets, &m_owner, 0);
        EXPECT_EQ(0, m_presets.GetCount());
        EXPECT_EQ(0, m_tree.GetSubFolders().GetCount());
        EXPECT_TRUE(Items(m_tree).empty());
    }
}
}
