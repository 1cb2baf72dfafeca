#pragma once

#include <cstdint>

// What the test product unit answers, for the tests to compare with.
namespace VelaExt::VSTPlugin::Testing
{
inline constexpr std::int32_t kFakeUniqueID = 0x56745067; // 'VtPg'
// An instrument, so that the effect calls itself a synth.
inline constexpr int kFakeCategory = 7;
}
