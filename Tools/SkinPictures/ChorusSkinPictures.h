#pragma once

#include <string>

namespace SkinPictures
{
// The knob strip of the chorus's factory skin: frames stacked top to bottom, frame k showing
// the value k / (kKnobFrames - 1); the odd count gives the middle of the range a frame.
constexpr int kKnobFrames = 65;
constexpr int kKnobSize = 64;
// The Bypass button's strip: frame 0 off, frame 1 on.
constexpr int kBypassWidth = 40;
constexpr int kBypassHeight = 20;
constexpr int kMenuSize = 24;

// The knob's angles, in degrees clockwise from straight up, at the minimum and the maximum.
constexpr double kKnobMinDegrees = -135.0;
constexpr double kKnobMaxDegrees = 135.0;

// Draws the factory skin's pictures into the folder (which must exist): "knob.png",
// "bypass.png", "menu.png", "menu_hover.png" and "menu_pushed.png". The same bytes at every
// run. False with a message naming the file that could not be written.
bool WriteChorusSkinPictures(std::string const& folder, std::string& error);
}
