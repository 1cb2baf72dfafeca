#pragma once

#include <string>

namespace Platform::PictureDrawing
{
class CPicture;
}

namespace SkinPictures
{
// Writes the picture as "folder/name" in PNG. False with a message naming that file.
bool WritePicture(Platform::PictureDrawing::CPicture const& picture, std::string const& folder, char const* name,
                  std::string& error);
}
