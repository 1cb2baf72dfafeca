/*
 * Joins folder and name with a slash, writes the PNG there and, on failure, names that path in
 * error.
 */
#include "SkinPictures/WritePicture.h"

#include "Platform/PictureDrawing/CPicture.h"

namespace SkinPictures
{
bool WritePicture(Platform::PictureDrawing::CPicture const& picture, std::string const& folder, char const* name,
                  std::string& error)
{
    std::string const path = folder + "/" + name;
    if (picture.WritePNG(path))
        return true;
    error = "cannot write " + path;
    return false;
}
}
