#pragma once

#include "Platform/Graphics/FontFaces.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::Graphics::Testing
{
std::string const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// Fonts resolve from the regular and bold DejaVu Sans files only, whatever else the machine
// has: no italic face, no other family.
class CPinnedFontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Platform::Graphics::UseFontFiles(
            {kDejaVuFolder + "DejaVuSans.ttf", kDejaVuFolder + "DejaVuSans-Bold.ttf"}));
    }
};
}
