#pragma once

#include <cstdint>

namespace SkinPictures
{
// The colours the factory skin and the about skin share, as 0xRRGGBB: the knob's body and rim,
// the amber of values and of what is on, the light grey of bars and the white of their hover.
constexpr std::uint32_t kKnobBody = 0x353A40U;
constexpr std::uint32_t kKnobRim = 0x4A5058U;
constexpr std::uint32_t kAmber = 0xE8A33DU;
constexpr std::uint32_t kLightGrey = 0xC8CCD2U;
constexpr std::uint32_t kWhite = 0xFFFFFFU;
}
