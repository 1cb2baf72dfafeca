#pragma once

#include "Vela/Graphics/CSharedBitmap.h"

namespace Vela::Graphics
{
// A shared bitmap that makes its own zeroed pixels for a size and a depth (1 or 8 grey, 16,
// 24 or 32 premultiplied with alpha). Without pixels (an empty size or a depth without a
// format) it still answers the depth it was asked for.
// Thread: GUI.
class CDIBBitmap : public CSharedBitmap
{
public:
    CDIBBitmap(Core::C2DSize const& size, int depth);

    // The context's depth once it has one, which it remembers from then on.
    int GetBitsPerPixel() const override;

private:
    mutable int m_Depth;
};
}
