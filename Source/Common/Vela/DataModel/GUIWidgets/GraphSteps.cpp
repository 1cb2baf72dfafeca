#include "Vela/DataModel/GUIWidgets/GraphSteps.h"

#include "Vela/Core/SaturatedInt.h"

namespace Vela::DataModel::GUIWidgets
{
double LimitGraphSteps(double count)
{
    if (!(count <= kMaxGraphSteps))
        return count > kMaxGraphSteps ? kMaxGraphSteps : 0.0;
    return count;
}

int RoundToPixel(double value)
{
    return Core::TruncateToInt(value + 0.5);
}
}
