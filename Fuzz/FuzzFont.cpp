// A font file that a skin names, registered as the skin loader registers it and then used for
// a line of text, measured and drawn: the file is either refused or gives a face that lays
// out and draws any text.
#include "FuzzTargets.h"

#include "CScratchCanvas.h"
#include "FuzzSupport.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontFaces.h"
#include "Platform/Graphics/TextLine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Fuzz
{
namespace
{
// The faces of fonts-dejavu-core, which the other targets resolve from afterwards whatever
// the fuzzed file was.
std::vector<std::string> const kCoreFaces = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Latin, accented and symbol glyphs, and a character far outside most fonts' maps.
char const kText[] = "Chorus 0.25 dB \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC \xF0\x9D\x84\x9E";

void DrawLine(Platform::Graphics::CNativeFont* font)
{
    Platform::Graphics::CTextAttributes attributes;
    attributes.font = font;
    attributes.underline = true;
    Platform::Graphics::CTextLine* const line = Platform::Graphics::CreateTextLine(kText, attributes);
    Require(line != nullptr, "a face lays out a line of valid text");
    Platform::Graphics::GetLineTypographicBounds(line);
    CScratchCanvas const canvas;
    Platform::Graphics::SetTextMatrix(canvas.Get(), {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    Platform::Graphics::SetTextPosition(canvas.Get(), 2.0, 20.0);
    Platform::Graphics::GetLineImageBounds(line, canvas.Get());
    Platform::Graphics::DrawTextLine(canvas.Get(), line);
    Platform::Graphics::Release(line);
}
}

void FuzzFont(std::uint8_t const* data, std::size_t size)
{
    // Fontconfig and Cairo keep what they read by file name: each input is a file of its own.
    static int s_Inputs = 0;
    std::string const path = WriteScratchFile("font" + std::to_string(++s_Inputs) + ".ttf", data, size);
    Require(Platform::Graphics::UseFontFiles({}), "the fonts can start from none");
    // With no other font there, any family resolves to the file's face.
    if (Platform::Graphics::RegisterFontFile(path.c_str()))
    {
        if (Platform::Graphics::CNativeFont* const font = Platform::Graphics::CreateFont("Fuzzed", 14.0))
        {
            DrawLine(font);
            Platform::Graphics::CNativeFont* const bold =
                Platform::Graphics::CreateFontCopyWithTraits(font, {true, false});
            if (bold != nullptr)
                DrawLine(bold);
            Platform::Graphics::Release(bold);
            Platform::Graphics::Release(font);
        }
    }
    Require(Platform::Graphics::UseFontFiles(kCoreFaces), "the core fonts come back");
    std::remove(path.c_str());
}
}
