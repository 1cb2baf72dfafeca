#pragma once

#include <string>

namespace SkinPictures
{
// The close button of the chorus's about skin: a disc with a cross, one picture per state.
constexpr int kCloseSize = 32;
// The accent line under the product's name.
constexpr int kAccentWidth = 48;
constexpr int kAccentHeight = 4;

// Draws the about skin's pictures into the folder (which must exist): "close.png",
// "close_hover.png", "close_pushed.png" and "accent.png". The same bytes at every run. False
// with a message naming the file that could not be written.
bool WriteAboutSkinPictures(std::string const& folder, std::string& error);
}
