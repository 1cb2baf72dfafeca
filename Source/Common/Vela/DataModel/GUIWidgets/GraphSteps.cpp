/*
 * Bounds the number of steps a draw takes and derives the spacing and pixel rounding that go with
 * it.
 */
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Controls/IParamViewerConfig.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
double LimitGraphSteps(double count)
{
    // Negated so that NaN enters here too, fails the second comparison and gives 0.
    if (!(count <= kMaxGraphSteps))
        return count > kMaxGraphSteps ? kMaxGraphSteps : 0.0;
    return count;
}

C3DAxisSteps Get3DAxisSteps(Controls::IParamViewerConfig const& axis, int continuousCount, int maximum)
{
    int const steps = axis.GetZoomedStepsCount();
    C3DAxisSteps result;
    result.m_Count = steps == -1 ? continuousCount : std::min(steps, maximum);
    if (result.m_Count <= 1)
        return result;
    result.m_Step = 1.0 / (result.m_Count - 1);
    // A zoomed axis shows fewer steps than it has: they, not all of them, span [0, 1].
    double const visible = axis.GetZoomedStepsCountReal();
    // With a count of 5 but 4.5 steps visible, the step is 1 / 3.5 rather than 1 / 4.
    if (visible > 1.0)
        result.m_Step = 1.0 / (std::min(visible, double(maximum)) - 1.0);
    return result;
}

int RoundToPixel(double value)
{
    // Truncation makes negatives differ from rounding: -1.7 gives -1.
    return Core::TruncateToInt(value + 0.5);
}
}
