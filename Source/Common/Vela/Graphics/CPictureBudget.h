#pragma once

#include "Vela/Core/C2DSize.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace Vela::Graphics
{
class IBitmap;
class IImage;

// The decoded picture memory one skin may hold. Each picture counts once, however many of the
// skin's elements show it, by the bytes of its pixels; the first picture that would pass the
// bound spends the budget, which then takes nothing more, so that the skin's loader decodes no
// further picture and gives the skin up. A picture is asked for from its file's header, before
// it is decoded, and counted once decoded. The skin's data holds it; its loaders take from it.
// Thread: GUI.
class CPictureBudget
{
public:
    // Far above any real skin (the factory skin's pictures take a few megabytes) and twice the
    // largest single picture the decoders make (ImageLimits.h), which a skin may still show.
    static constexpr std::size_t kDefaultMostBytes = std::size_t(512) << 20;

    explicit CPictureBudget(std::size_t mostBytes = kDefaultMostBytes)
        : m_MostBytes(mostBytes)
    {
    }

    std::size_t GetMostBytes() const { return m_MostBytes; }
    // Applies from the next picture taken on.
    void SetMostBytes(std::size_t bytes) { m_MostBytes = bytes; }
    // True when a picture of the size, held at the depth, would fit beside those counted, which
    // it leaves as they are; false, the budget spent, otherwise. The loaders ask it from a
    // picture's header, so that no picture past the bound is decoded. (A mouse mask is asked as
    // the grey bitmap it is kept as; the picture it is drawn from is held beside it uncounted.)
    bool Admit(Core::C2DSize const& size, int bitsPerPixel);
    // True when the picture was counted before or fits beside those counted; false once spent.
    bool Take(IImage const& image);
    bool Take(IBitmap const& bitmap);
    bool IsSpent() const { return m_Spent; }
    // Forgets the pictures counted and the spending; the bound stays.
    void Clear();

private:
    // The picture by its native object, which its shares have in common.
    bool Take(void const* picture, Core::C2DSize const& size, int bitsPerPixel);
    // True when the bytes fit beside those counted; false, the budget spent, otherwise.
    bool Fits(std::uint64_t bytes);

    std::size_t m_MostBytes;
    std::size_t m_Bytes = 0;
    bool m_Spent = false;
    std::unordered_set<void const*> m_Counted;
};
}
