#pragma once

#include <cstdint>

namespace Vela::Graphics
{
class CHSVColorRange;
class IBitmap;
}

namespace Vela::DataModel::Controls
{
class IParamViewerConfig;
}

// What the colour scale and the colour maps share: how many samples they take along an axis
// and how a sample becomes a pixel of their off-screen bitmap.
namespace Vela::DataModel::GUIWidgets
{
// Skins set sample rates and stepped axes (an integer axis may count 10^9 steps); more samples
// than this along one axis would only cost memory and time, the widget showing far fewer pixels.
int constexpr kMaxColorMapSamples = 4096;

// The samples along a length in pixels: length × rate in single precision, truncated. NaN and
// counts of 0 or below give 0, counts above kMaxColorMapSamples that maximum.
// Thread: any.
int GetSampleCount(int length, float rate);
// The same along a parameter axis, except on a stepped axis: its visible steps count rounded,
// one sample per step, within the same limits.
// Thread: GUI.
int GetAxisSampleCount(Controls::IParamViewerConfig const& config, int length, float rate);

// The pixel (x, y) of a 32-bit bitmap, rows of its width top-down; the caller keeps the point
// inside the bitmap.
// Thread: GUI.
std::uint32_t* GetPixelAddress(Graphics::IBitmap& bitmap, int x, int y);

// Writes the range's colour at the position into the pixel, opaque.
// Thread: GUI.
void WriteRangeColor(std::uint32_t* pixel, Graphics::CHSVColorRange const& range, double position);
}
