#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform::Graphics
{
// The largest picture the framework decodes or allocates: a side of at most kMaxImageSide
// pixels and a pixel buffer of at most kMaxImageBytes bytes, so that a file's header cannot
// make it ask for more memory than a skin ever needs.
int constexpr kMaxImageSide = 16384;
std::size_t constexpr kMaxImageBytes = std::size_t(256) << 20;

// The bytes of a buffer of tightly packed rows of the size, in bytes, or 0 when a side is
// below 1 or above kMaxImageSide, the bytes per pixel are not 1 to 4, or the buffer would
// exceed kMaxImageBytes. Never overflows.
// Thread: any.
inline std::size_t GetImageBufferSize(int width, int height, int bytesPerPixel)
{
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide || bytesPerPixel < 1 ||
        bytesPerPixel > 4)
        return 0;
    // At most 2^14 × 2^14 × 4 bytes: well inside 64 bits.
    std::uint64_t const bytes = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(bytesPerPixel);
    return bytes <= kMaxImageBytes ? static_cast<std::size_t>(bytes) : 0;
}

// Asked between the rows of a decode, its pixels allocated: true stops the decode, which then
// fails as a broken file does and leaves no picture. A decode that must end by a time (a
// skin's build, inside a host call) reads its clock here. An empty check never stops.
using DecodeStopCheck = std::function<bool()>;
}
