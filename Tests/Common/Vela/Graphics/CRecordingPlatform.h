#pragma once

#include "Platform/Graphics/Geometry.h"

#include <string>
#include <vector>

namespace Platform::Graphics
{
class CNativeContext;
class CNativeImage;
}

namespace Vela::Testing
{
// A stand-in for Platform::Graphics (and for the faces of Platform::Cocoa's fonts) that writes down the drawing calls made on its one
// context, for the tests of the surface's arithmetic (the executable links it instead of the
// real platform). Numbers are written as %g.
class CRecordingPlatform
{
public:
    // A fresh context with the transformation and clip bounding box given; calls are cleared.
    static Platform::Graphics::CNativeContext* CreateContext(Platform::Graphics::CTransform const& transform,
                                                             Platform::Graphics::CRect const& clipBox);
    // An image of the size.
    static Platform::Graphics::CNativeImage* CreateImage(int width, int height);
    static std::vector<std::string>& GetCalls();
};
}
