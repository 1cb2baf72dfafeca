#include "SkinPictures/ChorusSkinPictures.h"

#include "Platform/PictureDrawing/CPicture.h"
#include "SkinPictures/SkinPalette.h"
#include "SkinPictures/WritePicture.h"

#include <cmath>
#include <cstdint>

namespace SkinPictures
{
namespace
{
using Platform::PictureDrawing::CPicture;

// The rest of the skin's palette: the knob's track, the light grey of its pointer, the Bypass
// button's off state and the menu button's bars.
constexpr std::uint32_t kTrack = 0x4A5058U;
constexpr std::uint32_t kPointer = 0xE0E0E0U;
constexpr std::uint32_t kBypassOff = 0x5A6068U;
constexpr std::uint32_t kMenuBars = kLightGrey;
constexpr std::uint32_t kMenuBarsHover = kWhite;
// Dimmer than the texts, so that the socket stays in the background until the pointer is on it.
constexpr std::uint32_t kMIDISocket = 0x7A838EU;

// Knob geometry inside its 64-pixel frame: the arcs ring the disc with a pixel of room.
constexpr double kArcRadius = 27.0;
constexpr double kArcWidth = 4.0;
constexpr double kDiscRadius = 21.0;
constexpr double kRimWidth = 1.5;
constexpr double kPointerInner = 7.0;
constexpr double kPointerOuter = 18.0;
constexpr double kPointerWidth = 3.0;

// The Bypass button's face lies a pixel inside each frame; the corners' radius.
constexpr double kBypassInset = 1.0;
constexpr double kBypassRadius = 5.0;

bool WriteKnob(std::string const& folder, std::string& error)
{
    CPicture strip(kKnobSize, kKnobSize * kKnobFrames);
    double const centre = kKnobSize / 2.0;
    for (int frame = 0; frame < kKnobFrames; ++frame)
    {
        double const top = static_cast<double>(frame) * kKnobSize;
        double const value = static_cast<double>(frame) / (kKnobFrames - 1);
        double const degrees = kKnobMinDegrees + value * (kKnobMaxDegrees - kKnobMinDegrees);
        strip.StrokeArc(centre, top + centre, kArcRadius, kKnobMinDegrees, kKnobMaxDegrees, kArcWidth, kTrack);
        strip.StrokeArc(centre, top + centre, kArcRadius, kKnobMinDegrees, degrees, kArcWidth, kAmber);
        strip.FillCircle(centre, top + centre, kDiscRadius, kKnobBody);
        strip.StrokeCircle(centre, top + centre, kDiscRadius, kRimWidth, kKnobRim);
        // The pointer along the value's angle, as the arc's end shows it.
        double const radians = degrees * 3.14159265358979323846 / 180.0;
        double const dx = std::sin(radians);
        double const dy = -std::cos(radians);
        strip.StrokeLine(centre + dx * kPointerInner, top + centre + dy * kPointerInner, centre + dx * kPointerOuter,
                         top + centre + dy * kPointerOuter, kPointerWidth, kPointer);
    }
    return WritePicture(strip, folder, "knob.png", error);
}

bool WriteBypass(std::string const& folder, std::string& error)
{
    CPicture strip(kBypassWidth, kBypassHeight * 2);
    std::uint32_t const colours[] = {kBypassOff, kAmber};
    for (int frame = 0; frame < 2; ++frame)
        strip.FillRoundedRect(kBypassInset, frame * kBypassHeight + kBypassInset, kBypassWidth - 2.0 * kBypassInset,
                              kBypassHeight - 2.0 * kBypassInset, kBypassRadius, colours[frame]);
    return WritePicture(strip, folder, "bypass.png", error);
}

bool WriteMenu(std::string const& folder, char const* name, std::uint32_t colour, std::string& error)
{
    CPicture picture(kMenuSize, kMenuSize);
    for (double const y : {7.0, 12.0, 17.0})
        picture.StrokeLine(5.0, y, 19.0, y, 2.5, colour);
    return WritePicture(picture, folder, name, error);
}

// A MIDI socket: a ring with five pins along its upper half and the key notch at its bottom.
bool WriteMIDI(std::string const& folder, char const* name, std::uint32_t colour, std::string& error)
{
    CPicture picture(kMIDIWidth, kMIDIHeight);
    double const centre = kMIDIHeight / 2.0;
    picture.StrokeCircle(centre, centre, 6.0, 2.0, colour);
    for (double const degrees : {-90.0, -45.0, 0.0, 45.0, 90.0})
    {
        double const radians = degrees * 3.14159265358979323846 / 180.0;
        picture.FillCircle(centre + 3.5 * std::sin(radians), centre - 3.5 * std::cos(radians), 1.25, colour);
    }
    picture.StrokeLine(centre, centre + 4.0, centre, centre + 6.5, 2.0, colour);
    return WritePicture(picture, folder, name, error);
}

// Where a button takes the mouse: white over the rectangle of its face in each of its frames,
// the face that many pixels inside the frame's edges; found by the skin beside the picture of
// each state. Without it the picture's own alpha decides, and a click between the menu's bars,
// into the socket's middle or into a rounded corner would fall through the button. The mask
// reaches no further than the face: a click beside what the user sees is not the button's.
bool WriteMouseMask(std::string const& folder, char const* name, int width, int height, int frames, double inset,
                    std::string& error)
{
    CPicture mask(width, height * frames);
    for (int frame = 0; frame < frames; ++frame)
        mask.FillRoundedRect(inset, frame * height + inset, width - 2.0 * inset, height - 2.0 * inset, 0.0, kWhite);
    return WritePicture(mask, folder, name, error);
}
}

bool WriteChorusSkinPictures(std::string const& folder, std::string& error)
{
    return WriteKnob(folder, error) && WriteBypass(folder, error) && WriteMenu(folder, "menu.png", kMenuBars, error) &&
           WriteMenu(folder, "menu_hover.png", kMenuBarsHover, error) &&
           WriteMenu(folder, "menu_pushed.png", kAmber, error) && WriteMIDI(folder, "midi.png", kMIDISocket, error) &&
           WriteMIDI(folder, "midi_hover.png", kLightGrey, error) &&
           WriteMIDI(folder, "midi_pushed.png", kAmber, error) &&
           WriteMouseMask(folder, "bypass_mouse_mask.png", kBypassWidth, kBypassHeight, 2, kBypassInset, error) &&
           WriteMouseMask(folder, "menu_mouse_mask.png", kMenuSize, kMenuSize, 1, 0.0, error) &&
           WriteMouseMask(folder, "midi_mouse_mask.png", kMIDIWidth, kMIDIHeight, 1, 0.0, error);
}
}
