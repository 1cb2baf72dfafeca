#pragma once

#include <string>

namespace SkinPictures
{
// The knob strip of the chorus's factory skin: frames stacked top to bottom, frame k showing
// the value k / (kKnobFrames - 1); the odd count gives the middle of the range a frame. The
// skin gives its knobs as many positions, so that each wheel notch or arrow key shows.
constexpr int kKnobFrames = 101;
constexpr int kKnobSize = 64;
// The Bypass button's strip: frame 0 off, frame 1 on.
constexpr int kBypassWidth = 40;
constexpr int kBypassHeight = 20;
constexpr int kMenuSize = 24;
// The MIDI button beside each knob's name: a socket of 14 pixels, with 4 pixels of room at its
// right that keep it off the next cell.
constexpr int kMIDIWidth = 18;
constexpr int kMIDIHeight = 14;

// The knob's angles, in degrees clockwise from straight up, at the minimum and the maximum.
constexpr double kKnobMinDegrees = -135.0;
constexpr double kKnobMaxDegrees = 135.0;

// Draws the factory skin's pictures into the folder (which must exist): "knob.png",
// "bypass.png", "menu.png", "menu_hover.png", "menu_pushed.png", "midi.png", "midi_hover.png"
// and "midi_pushed.png", and the buttons' mouse masks "bypass_mouse_mask.png",
// "menu_mouse_mask.png" and "midi_mouse_mask.png", which make each button take the mouse on
// the whole of its face: the menu's and the MIDI button's whole picture, Bypass's rounded face
// with its corners but not the pixel of room around it. The same bytes at every run. False
// with a message naming the file that could not be written.
bool WriteChorusSkinPictures(std::string const& folder, std::string& error);
}
