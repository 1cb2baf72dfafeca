/*
 * Checks how the package texts are stored: null arguments read back as empty strings, and Assign
 * makes copies that outlive their source.
 */
#include "Vela/Audio/Plugin/CPackageInfo.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CPackageInfo;

TEST(CPackageInfoTest, NullTextsReadAsEmptyTexts)
{
    CPackageInfo const package("Harrow Audio", nullptr, nullptr);
    EXPECT_STREQ("Harrow Audio", package.GetVendor());
    EXPECT_STREQ("", package.GetFamilyTitle());
    EXPECT_STREQ("", package.GetEdition());
}

TEST(CPackageInfoTest, AssignCopiesTheThreeTextsAndKeepsNoReferenceToTheSource)
{
    CPackageInfo copy;
    {
        // The inner scope destroys the source before the copy is read, so a kept pointer would
        // dangle.
        CPackageInfo const source("Harrow Audio", "Harrow's Chorus 4", "Mono");
        copy.Assign(source);
    }
    EXPECT_STREQ("Harrow Audio", copy.GetVendor());
    EXPECT_STREQ("Harrow's Chorus 4", copy.GetFamilyTitle());
    EXPECT_STREQ("Mono", copy.GetEdition());

    // Self-assignment must not release a text before it has been copied.
    copy.Assign(copy);
    EXPECT_STREQ("Harrow's Chorus 4", copy.GetFamilyTitle());
}
}
}
