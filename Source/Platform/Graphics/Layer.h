#pragma once

#include "Platform/Graphics/Geometry.h"

namespace Platform::Graphics
{
// An off-screen picture that a context draws like an image. The framework only draws layers
// that others hand it; this module offers no call that makes one. Reference counted like
// the other objects of this module; used on the GUI thread.
class CNativeContext;
class CNativeLayer;

// Adds a reference and returns the layer; null gives null.
// Thread: GUI.
CNativeLayer* Retain(CNativeLayer* layer);
// Gives back a reference; the last one frees the layer. Null does nothing.
// Thread: GUI.
void Release(CNativeLayer* layer);

// Draws the whole layer unscaled with its corner of smallest coordinates at the point, as
// DrawImage does (Drawing.h) into the rectangle of the layer's size.
// Thread: GUI.
void DrawLayerAtPoint(CNativeContext* context, CPoint const& point, CNativeLayer const* layer);
// Draws the layer scaled into the rectangle, as DrawImage does.
// Thread: GUI.
void DrawLayerInRect(CNativeContext* context, CRect const& rect, CNativeLayer const* layer);
}
