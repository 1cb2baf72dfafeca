#pragma once

#include "Support/PNG/PNGFiles.h"
#include "WidgetTestObjects.h"

#include <cstdint>
#include <string>

// What the joystick's tests share: a thumb picture with transparent pixels around it, as a PNG
// file, since only a file loads with the alpha mask that the thumb's hit test reads.
namespace Vela::DataModel::GUIWidgets::Testing
{
int constexpr kJoystickThumbSide = 9;

// Writes a thumb of 9 by 9 in RGBA whose two outer rings are transparent and whose inner 5 by
// 5 is opaque in the colour; false when the file cannot be written.
inline bool WriteJoystickThumb(std::string const& path, CRGBColor const& colour)
{
    int constexpr kRing = 2;
    Vela::Testing::CPNGPicture picture;
    picture.width = kJoystickThumbSide;
    picture.height = kJoystickThumbSide;
    picture.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < kJoystickThumbSide; ++y)
        for (int x = 0; x < kJoystickThumbSide; ++x)
        {
            bool const inner =
                x >= kRing && y >= kRing && x < kJoystickThumbSide - kRing && y < kJoystickThumbSide - kRing;
            picture.samples.insert(picture.samples.end(), {colour.GetRed(), colour.GetGreen(), colour.GetBlue(),
                                                           static_cast<std::uint8_t>(inner ? 255 : 0)});
        }
    return Vela::Testing::WritePNG(path, picture);
}
}
