// A stand-in plug-in image that draws text through this module and is unloaded by the test
// while the process goes on using Cairo.
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontFaces.h"
#include "Platform/Graphics/PixelFormats.h"
#include "Platform/Graphics/TextLine.h"

#include <string>
#include <vector>

// Draws a few words in every face of the font files (folder and names, each zero-terminated)
// into the 32-bit pixels and releases everything it made; false when a step fails.
extern "C" __attribute__((visibility("default"))) bool VelaDrawText(char const* folder, char const* const* names,
                                                                    int count, void* pixels, int width, int height)
{
    using namespace Platform::Graphics;
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
        files.push_back(std::string(folder) + names[i]);
    if (!UseFontFiles(files))
        return false;
    CColorSpace* const colorSpace = CreateRGBColorSpace();
    CNativeContext* const context =
        CreateContextForPixels(pixels, width, height, 8, width * 4, colorSpace, kBitmapInfoPremultipliedARGB);
    Release(colorSpace);
    bool drawn = context != nullptr;
    for (char const* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
        for (bool const bold : {false, true})
        {
            CNativeFont* const regular = CreateFont(family, 15.0);
            CNativeFont* const font = bold ? CreateFontCopyWithTraits(regular, {true, false}) : Retain(regular);
            CTextLine* const line = CreateTextLine("Quartz glyphs", {font});
            SetTextPosition(context, 2.0, 20.0);
            DrawTextLine(context, line);
            drawn = drawn && line != nullptr;
            Release(line);
            Release(font);
            Release(regular);
        }
    Release(context);
    return drawn;
}
