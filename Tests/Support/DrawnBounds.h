#pragma once

#include <algorithm>

namespace Vela::Testing
{
// A rectangle of pixels, its right and bottom edges just outside it.
struct CPixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The smallest rectangle that holds every pixel (x, y) of the area for which isDrawn(x, y)
// holds; empty (right before left) when none does. For the tests that measure where a picture
// drew something and how far from its edges.
template <class IsDrawn>
CPixelRect DrawnBounds(CPixelRect const& area, IsDrawn const& isDrawn)
{
    CPixelRect drawn{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (isDrawn(x, y))
                drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1),
                         std::max(drawn.bottom, y + 1)};
    return drawn;
}
}
