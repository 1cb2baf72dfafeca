#pragma once

#include "Platform/Graphics/FontFaces.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Platform::Graphics::Testing
{
// The faces of fonts-dejavu-core, the only fonts text tests resolve from, so that no result
// depends on the machine's fonts.
inline std::string const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
inline std::string const kDejaVuSans = kFontFolder + "DejaVuSans.ttf";

class CCoreFontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::string> files;
        for (char const* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                 "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"})
            files.push_back(kFontFolder + name);
        ASSERT_TRUE(UseFontFiles(files));
    }
};
}
