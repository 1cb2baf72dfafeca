#pragma once

#include "Vela/DataModel/GUIWidgets/CGUICurveRuler.h"

namespace Vela::DataModel::GUIWidgets
{
// The horizontal ruler of a curve's x axis.
// Thread: GUI.
class CGUIXCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIXCurveRuler(Controls::CConstCurveObject& curve)
        : CGUICurveRuler(curve, false)
    {
    }
};
}
