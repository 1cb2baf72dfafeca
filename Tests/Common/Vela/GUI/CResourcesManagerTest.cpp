/*
 * Checks what clearing the resources manager does to its two stores: the table of named resources
 * and the graphic resources behind it. Named resources are stack objects that count their
 * releases, so a double or forgotten release shows as a wrong number. Pictures are real PNG files
 * in a temporary folder, which lets a test make a file appear between two lookups.
 */
#include "Vela/GUI/CResourcesManager.h"

#include "Support/CTemporaryFolder.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/GUI/INamedResource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Graphics::ISharedImage;
using Vela::GUI::CResourcesManager;

// Counts how often the manager releases it.
class CRecordingResource : public Vela::GUI::INamedResource
{
public:
    // Only counts and does not delete, since the tests keep these objects on the stack and read
    // the count after the release.
    void Release() override { ++m_Releases; }
    int GetReleases() const { return m_Releases; }

private:
    int m_Releases = 0;
};

std::string WriteOnePixelPNG(Vela::Testing::CTemporaryFolder const& folder, char const* name)
{
    Vela::Testing::CPNGPicture picture;
    picture.samples = {255, 0, 0};
    std::string const path = folder / name;
    EXPECT_TRUE(Vela::Testing::WritePNG(path, picture));
    return path;
}

TEST(CResourcesManagerTest, ClearReleasesEachNamedResourceOnceAndEmptiesTheTable)
{
    CResourcesManager manager;
    // Clearing a manager that holds nothing must do no harm, even twice in a row.
    manager.Clear(false);
    manager.Clear(false);
    CRecordingResource first;
    CRecordingResource second;
    EXPECT_TRUE(manager.AddNamedResource("first", &first));
    EXPECT_TRUE(manager.AddNamedResource("second", &second));
    // The refused call must leave "first" with its old resource. Had it replaced the entry, the
    // second resource would be released twice and the first not at all.
    EXPECT_FALSE(manager.AddNamedResource("first", &second)) << "a taken name";
    // A null resource is accepted under a name, so Clear has to pass over it without calling
    // Release.
    EXPECT_TRUE(manager.AddNamedResource("none", nullptr));
    manager.Clear(false);
    EXPECT_EQ(1, first.GetReleases());
    EXPECT_EQ(1, second.GetReleases());
    manager.Clear(true);
    EXPECT_EQ(1, first.GetReleases()) << "the table was emptied";
    EXPECT_TRUE(manager.AddNamedResource("first", &first));
    manager.Clear(true);
    EXPECT_EQ(2, first.GetReleases());
}

TEST(CResourcesManagerTest, ClearPassesItsFlagToTheGraphicResources)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = folder / "late.png";
    CResourcesManager manager;
    // This lookup fails because the file does not exist yet, and the failure is remembered.
    // Writing the file changes nothing by itself: after Clear(false) the lookup still fails, and
    // only Clear(true) makes the manager try the file again.
    EXPECT_EQ(nullptr, manager.GetGraphicResources().GetImage(path.c_str(), nullptr));
    WriteOnePixelPNG(folder, "late.png");
    manager.Clear(false);
    EXPECT_EQ(nullptr, manager.GetGraphicResources().GetImage(path.c_str(), nullptr));
    manager.Clear(true);
    std::unique_ptr<ISharedImage> const image(manager.GetGraphicResources().GetImage(path.c_str(), nullptr));
    EXPECT_NE(nullptr, image);
}

// The instance keeps its pictures until the program ends; LeakSanitizer then checks that its
// end gives everything back.
TEST(CResourcesManagerTest, TheProcessInstanceIsOneAndEndsWithTheProgram)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = WriteOnePixelPNG(folder, "kept.png");
    CResourcesManager& manager = CResourcesManager::GetInstance();
    EXPECT_EQ(&manager, &CResourcesManager::GetInstance());
    std::unique_ptr<ISharedImage> const image(manager.GetGraphicResources().GetImage(path.c_str(), nullptr));
    ASSERT_NE(nullptr, image);
    // One reference belongs to the pointer held here, the other to the manager that keeps the
    // picture.
    EXPECT_EQ(2, image->GetReferenceCount());
}
}
}
