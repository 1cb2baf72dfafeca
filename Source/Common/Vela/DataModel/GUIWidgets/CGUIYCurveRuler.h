#pragma once

#include "Vela/DataModel/GUIWidgets/CGUICurveRuler.h"

namespace Vela::DataModel::GUIWidgets
{
// The vertical ruler of a curve's y axis.
// Thread: GUI.
class CGUIYCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIYCurveRuler(Controls::CConstCurveObject& curve)
        : CGUICurveRuler(curve, true)
    {
    }
};
}
