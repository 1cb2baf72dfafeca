#pragma once

#include "Platform/Graphics/Geometry.h"

namespace Platform::Graphics
{
// A region: a set of whole pixels, the union of any number of rectangles, in a pixel space
// with y downwards. Reference counted: a create or copy call gives one reference, Release
// gives one back, and the last one frees the region. A null region is empty, and a
// combination with it fails. Used on the GUI thread.
class CRegion;

// A region of the rectangle, widened to whole pixels (the framework's integer rectangles
// stay as they are). A rectangle of no area gives an empty region. Null without memory.
// Thread: GUI.
CRegion* CreateRegion(CRect const& rect);
// A copy that changes independently of the region; null without memory.
// Thread: GUI.
CRegion* CopyRegion(CRegion const* region);
// Adds a reference and returns the region; null gives null.
// Thread: GUI.
CRegion* Retain(CRegion* region);
// Gives back a reference; the last one frees the region. Null does nothing.
// Thread: GUI.
void Release(CRegion* region);

// The smallest rectangle around the region; (0, 0, 0, 0) for an empty region.
// Thread: GUI.
CRect GetRegionBounds(CRegion const* region);
// Thread: GUI.
bool IsRegionEmpty(CRegion const* region);
// The number of rectangles that the region is made of: disjoint, in bands from top to
// bottom, each band from left to right; 0 for an empty or null region.
// Thread: GUI.
int GetRegionRectCount(CRegion const* region);
// The rectangle of that index; (0, 0, 0, 0) for an index outside 0 to count - 1.
// Thread: GUI.
CRect GetRegionRect(CRegion const* region, int index);
// Makes result the intersection of first and second; result may be either of them. False,
// result unchanged, without memory.
// Thread: GUI.
bool IntersectRegions(CRegion const* first, CRegion const* second, CRegion* result);
// Makes result the union of first and second; result may be either of them. False, result
// unchanged, without memory.
// Thread: GUI.
bool UniteRegions(CRegion const* first, CRegion const* second, CRegion* result);
// Moves the region by the offset, rounded to whole pixels.
// Thread: GUI.
void OffsetRegion(CRegion* region, double dx, double dy);
}
