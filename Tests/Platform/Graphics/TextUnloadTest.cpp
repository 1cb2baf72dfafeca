/*
 * Checks that Cairo keeps working in this process after a shared library that drew text with it is
 * unloaded. The test loads the image, draws through its one entry point, closes it and confirms
 * that it is no longer mapped. It then draws with Cairo directly, so that cached fonts are evicted
 * while the image's code is gone; a callback left pointing into it would crash here.
 */
#include "CCoreFonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <vector>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using DrawText = bool (*)(char const*, char const* const*, int, void*, int, int);

char const* const kFiles[] = {"DejaVuSans.ttf",          "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                              "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf",     "DejaVuSerif-Bold.ttf"};

// Draws text straight with Cairo, over the same files, in many more scaled fonts than Cairo
// keeps after their last use, so that whatever the unloaded image left in its caches is
// evicted and freed now.
void DrawWithCairo()
{
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
    cairo_t* const cairo = cairo_create(surface);
    for (char const* name : kFiles)
    {
        FcPattern* const pattern = FcPatternCreate();
        std::string const path = kFontFolder + name;
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<FcChar8 const*>(path.c_str()));
        cairo_font_face_t* const face = cairo_ft_font_face_create_for_pattern(pattern);
        FcPatternDestroy(pattern);
        cairo_set_font_face(cairo, face);
        // Sizes 0.5 to 40 over six files make 480 different scaled fonts.
        for (int size = 1; size <= 80; ++size)
        {
            cairo_set_font_size(cairo, size * 0.5);
            cairo_move_to(cairo, 2.0, 20.0);
            cairo_show_text(cairo, "Quartz glyphs");
        }
        // Drops the context's own reference, so the face isn't held until the next one is set.
        cairo_set_font_face(cairo, nullptr);
        cairo_font_face_destroy(face);
    }
    // A Cairo context keeps its first error, so one check at the end covers all the draws.
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cairo));
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

TEST(TextUnloadTest, CairoOutlivesAnUnloadedImageThatDrewText)
{
    void* const image = dlopen(VELA_TEXT_IMAGE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, image) << dlerror();
    auto const draw = reinterpret_cast<DrawText>(dlsym(image, "VelaDrawText"));
    ASSERT_NE(nullptr, draw);
    std::vector<std::uint32_t> pixels(64 * 32, 0xFFFFFFFFu);
    EXPECT_TRUE(draw(kFontFolder.c_str(), kFiles, 6, pixels.data(), 64, 32));
    int ink = 0;
    // Starting from white, any changed pixel proves that text was really drawn before the unload.
    for (std::uint32_t const pixel : pixels)
        ink += pixel != 0xFFFFFFFFu;
    EXPECT_GT(ink, 0);
    ASSERT_EQ(0, dlclose(image));
    // Unloaded for good: nothing kept it mapped.
    EXPECT_EQ(nullptr, dlopen(VELA_TEXT_IMAGE, RTLD_NOW | RTLD_NOLOAD));
    DrawWithCairo();
    DrawWithCairo();
}
}
}
}
