#pragma once

#include "Vela/Graphics/IImage.h"

namespace Vela::Graphics
{
// An image whose native image several image objects share; the last one releases it.
// Thread: GUI.
class ISharedImage : public virtual IImage
{
public:
    // A new image object on the same native image; the caller owns it.
    virtual ISharedImage* Share() = 0;
    virtual ISharedImage* Share() const = 0;
    // How many image objects share the native image.
    virtual int GetReferenceCount() const = 0;
};
}
