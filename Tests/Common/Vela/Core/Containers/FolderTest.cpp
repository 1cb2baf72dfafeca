/*
 * Checks a tree of named folders with items and sub-folders through growth, copying and clearing.
 * Describe writes a whole tree as one text by calling itself for each sub-folder, so a single
 * comparison covers names, items, order and nesting.
 */
#include "Vela/Core/Containers/Folder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Containers::IFolder;
using CFolder = Vela::Containers::Folder<int, int>;

// Writes a tree as "name[items](sub-folders)" through the read-only interface.
std::string Describe(IFolder<int> const& folder)
{
    std::string text = folder.GetName();
    text += "[";
    for (int i = 0; i < folder.GetItems().GetCount(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(folder.GetItems().GetValue(i));
    text += "](";
    for (int i = 0; i < folder.GetSubFolders().GetCount(); ++i)
        text += Describe(folder.GetSubFolders().GetAt(i));
    return text + ")";
}

TEST(FolderTest, TreeKeepsItsNodesWhenTheSubFolderArrayGrowsAndCopiesWhole)
{
    CFolder root("Factory Presets");
    // This reference is used only until root gets its next sub-folder.
    CFolder& bass = root.AddSubFolder("Bass");
    bass.AddItem(0);
    bass.AddSubFolder("Deep").AddItem(1);
    root.AddSubFolder("Lead").AddItem(2);
    root.AddSubFolder("Pads");
    root.AddItem(3);
    root.AddItem(4);
    std::string const expected = "Factory Presets[3,4](Bass[0](Deep[1]())Lead[2]()Pads[]())";
    EXPECT_EQ(expected, Describe(root));

    CFolder copy(root);
    // Changes a nested name and an item of the original; the copy must have nodes and items of its
    // own to stay as expected.
    root.GetSubFolders().GetItem(0).SetName("Changed");
    root.GetItems().SetValue(0, 9);
    EXPECT_EQ(expected, Describe(copy));

    CFolder assigned;
    assigned = copy;
    EXPECT_EQ(expected, Describe(assigned));
}

TEST(FolderTest, ClearedFolderStartsAgainFromEmptyNodes)
{
    CFolder root("User Presets");
    root.AddSubFolder("Old").AddItem(5);
    root.AddItem(6);
    // Drops items and sub-folders but keeps the folder's own name.
    root.Clear();
    EXPECT_EQ("User Presets[]()", Describe(root));

    // The array kept its one slot: the new node must not inherit the old one's content.
    root.AddSubFolder("New");
    EXPECT_EQ("User Presets[](New[]())", Describe(root));

    // A folder made without a name gives the empty text, not null.
    CFolder unnamed;
    EXPECT_STREQ("", unnamed.GetName());
}
}
}
