#pragma once

#include "Vela/Graphics/CBitmap.h"

namespace Vela::Graphics
{
// A bitmap view of a context that somebody else owns (a drawing surface's). The owner takes
// the context back with Detach before it deletes the adapter or attaches another context, so
// that the adapter frees neither the context nor its pixels.
// Thread: GUI.
class CBitmapAdapter : public CBitmap
{
public:
    explicit CBitmapAdapter(Platform::Graphics::CNativeContext* context);

    // Gives the context back, released by nobody; the adapter holds none afterwards.
    virtual Platform::Graphics::CNativeContext* Detach();
};
}
