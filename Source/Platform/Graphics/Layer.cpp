/*
 * Drawing a layer means drawing the image it holds: both calls skip a null layer and leave the
 * rest to DrawImage.
 */
#include "Platform/Graphics/Layer.h"

#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Objects.h"

namespace Platform::Graphics
{
CNativeLayer* Retain(CNativeLayer* layer)
{
    return RetainObject(layer);
}

void Release(CNativeLayer* layer)
{
    ReleaseObject(layer);
}

void DrawLayerAtPoint(CNativeContext* context, CPoint const& point, CNativeLayer const* layer)
{
    if (layer == nullptr)
        return;
    CNativeImage const& image = layer->GetImage();
    // Unscaled: a 40 × 20 image at (10, 5) gets the rectangle from (10, 5) to (50, 25).
    DrawImage(context,
              {point.x, point.y, static_cast<double>(image.GetWidth()), static_cast<double>(image.GetHeight())},
              &image);
}

void DrawLayerInRect(CNativeContext* context, CRect const& rect, CNativeLayer const* layer)
{
    if (layer != nullptr)
        DrawImage(context, rect, &layer->GetImage());
}
}
