/*
 * Loads a shared image that uses fonts, calls its entry point, unloads it and checks that it has
 * really left the process. The second round shows that it can be loaded and used again.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using UseFonts = bool (*)(char const*, char const*);

std::string const kFolder = "/usr/share/fonts/truetype/dejavu/";

TEST(FontUnloadTest, AnImageHoldingFontsUnloadsCleanlyAndLoadsAgain)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        void* const image = dlopen(VELA_FONT_IMAGE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, image) << dlerror();
        auto const useFonts = reinterpret_cast<UseFonts>(dlsym(image, "VelaUseFonts"));
        ASSERT_NE(nullptr, useFonts);
        EXPECT_TRUE(useFonts((kFolder + "DejaVuSans.ttf").c_str(), (kFolder + "DejaVuSans-Bold.ttf").c_str()));
        ASSERT_EQ(0, dlclose(image));
        // RTLD_NOLOAD loads nothing and gives a handle only if the image is still mapped, so null
        // proves the unload.
        EXPECT_EQ(nullptr, dlopen(VELA_FONT_IMAGE, RTLD_NOW | RTLD_NOLOAD)) << "nothing kept it mapped";
    }
}
}
}
