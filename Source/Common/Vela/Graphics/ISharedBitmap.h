#pragma once

#include "Vela/Graphics/IBitmap.h"

namespace Vela::Graphics
{
// A bitmap whose pixels other bitmap objects may share; the last one frees them.
// Thread: GUI.
class ISharedBitmap : public virtual IBitmap
{
public:
    // A new bitmap on the same pixels and context, which the caller deletes.
    virtual ISharedBitmap* CreateShared() = 0;
    virtual ISharedBitmap* CreateShared() const = 0;
    // How many bitmaps and images share the pixels.
    virtual int GetShareCount() const = 0;
};
}
