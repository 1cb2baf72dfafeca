#include "SkinPictures/AboutSkinPictures.h"

#include "Platform/PictureDrawing/CPicture.h"
#include "SkinPictures/SkinPalette.h"
#include "SkinPictures/WritePicture.h"

#include <cstdint>

namespace SkinPictures
{
namespace
{
using Platform::PictureDrawing::CPicture;

// The factory skin's palette: the knob's body and rim for the button's disc, its light grey
// and amber for the cross.
constexpr std::uint32_t kDisc = kKnobBody;
constexpr std::uint32_t kDiscHover = kKnobRim;
constexpr std::uint32_t kCross = kLightGrey;
constexpr std::uint32_t kCrossHover = kWhite;

// The disc rings the picture with a pixel of room; the cross's arms end well inside it.
constexpr double kDiscRadius = 15.0;
constexpr double kCrossHalf = 5.5;
constexpr double kCrossWidth = 2.5;

bool WriteClose(std::string const& folder, char const* name, std::uint32_t disc, std::uint32_t cross,
                std::string& error)
{
    CPicture picture(kCloseSize, kCloseSize);
    double const centre = kCloseSize / 2.0;
    picture.FillCircle(centre, centre, kDiscRadius, disc);
    picture.StrokeLine(centre - kCrossHalf, centre - kCrossHalf, centre + kCrossHalf, centre + kCrossHalf, kCrossWidth,
                       cross);
    picture.StrokeLine(centre - kCrossHalf, centre + kCrossHalf, centre + kCrossHalf, centre - kCrossHalf, kCrossWidth,
                       cross);
    return WritePicture(picture, folder, name, error);
}

bool WriteAccent(std::string const& folder, std::string& error)
{
    CPicture picture(kAccentWidth, kAccentHeight);
    picture.FillRoundedRect(0.0, 0.0, kAccentWidth, kAccentHeight, kAccentHeight / 2.0, kAmber);
    return WritePicture(picture, folder, "accent.png", error);
}
}

bool WriteAboutSkinPictures(std::string const& folder, std::string& error)
{
    return WriteClose(folder, "close.png", kDisc, kCross, error) &&
           WriteClose(folder, "close_hover.png", kDiscHover, kCrossHover, error) &&
           WriteClose(folder, "close_pushed.png", kDiscHover, kAmber, error) && WriteAccent(folder, error);
}
}
