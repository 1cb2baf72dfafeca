#pragma once

#include <cstdint>

namespace Vela::DataModel::Controls
{
class IParamViewerConfig;
}

// What the curve graph, the grid, the rulers, the XY curves and the 3D objects share: how many
// steps one draw takes and how it skips the steps that cannot reach its area.
namespace Vela::DataModel::GUIWidgets
{
// Skins and models set the counts that size a draw's work (a sample rate of 10^9, an integer
// axis of 10^9 steps, a positions count of 2^31 - 1). One draw takes at most this many
// samples, lines of one family or labels: already far denser than any pixel.
int constexpr kMaxGraphSteps = 65536;

// Beyond this index a step's position no longer moves by a whole step in double precision.
std::int64_t constexpr kLastGraphStep = std::int64_t(1) << 40;

// The count limited to kMaxGraphSteps; NaN counts as 0.
// Thread: any.
double LimitGraphSteps(double count);

// The positions that a 3D object draws along an axis and the distance between two of them.
struct C3DAxisSteps
{
    int m_Count = 0;
    double m_Step = 0.0;
};

// A continuous axis gets continuousCount positions over [0, 1]. A stepped one gets its zoomed
// steps count, spaced so that its visible steps span [0, 1]; both counts are taken as at most
// maximum, so that an integer axis of 10^9 steps costs no more than maximum positions over the
// whole axis. The step is 0 for a count of 1 or less.
// Thread: GUI.
C3DAxisSteps Get3DAxisSteps(Controls::IParamViewerConfig const& axis, int continuousCount, int maximum);

// The value plus 0.5, truncated toward zero and saturated to the int range; NaN gives 0.
// Thread: any.
int RoundToPixel(double value);

// The first index k >= 1 for which isBefore(k) is false, isBefore being true up to some index
// and false from there on (steps walking towards an area and past it). Found by halving, so
// that the steps far before the area cost nothing; kLastGraphStep + 1 when isBefore holds up
// to kLastGraphStep.
// Thread: any.
template <class Predicate>
std::int64_t FindFirstGraphStep(Predicate const& isBefore)
{
    std::int64_t low = 1;
    std::int64_t high = kLastGraphStep + 1;
    while (low < high)
    {
        std::int64_t const middle = low + (high - low) / 2;
        if (isBefore(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
}
