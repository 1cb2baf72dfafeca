#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Graphics
{
class CNativeContext;
}

namespace Fuzz
{
// A small window context over pixels of its own, into which the picture and font targets
// draw what they loaded, as a skin's widgets would.
// Thread: GUI (the targets' thread).
class CScratchCanvas
{
public:
    static constexpr int kSide = 32;

    CScratchCanvas();
    ~CScratchCanvas();
    CScratchCanvas(CScratchCanvas const&) = delete;
    CScratchCanvas& operator=(CScratchCanvas const&) = delete;

    Platform::Graphics::CNativeContext* Get() const { return m_Context; }

private:
    std::vector<std::uint32_t> m_Pixels;
    Platform::Graphics::CNativeContext* m_Context;
};
}
