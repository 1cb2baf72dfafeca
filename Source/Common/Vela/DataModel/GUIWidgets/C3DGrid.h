#pragma once

#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/GUI/OpenGL/C3DObjectBase.h"

#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// A reference grid in a 3D view: light grey lines at the steps of three axes, in the three
// planes through the axes' default positions. The skin's GRID_3D element makes it and sets each
// axis up; its parent owns it. A change of an axis setting fires the change event while it is
// visible.
// Thread: GUI, except where I3DObject says otherwise.
class C3DGrid final : public GUI::OpenGL::C3DObjectBase
{
public:
    // The descriptions are borrowed and must outlive the grid (or be replaced through the axes).
    C3DGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo,
            Objects::IConstParamInfo const& zInfo);

    Controls::CParamViewerConfig& GetXAxisConfig() { return m_XAxis; }
    Controls::CParamViewerConfig& GetYAxisConfig() { return m_YAxis; }
    Controls::CParamViewerConfig& GetZAxisConfig() { return m_ZAxis; }

protected:
    // 11 positions along a continuous axis, one per step along a stepped one (at most
    // kMaxGraphSteps); from each axis's default position towards both ends, the end lines
    // included. Nothing at all when an axis has fewer than 2 positions.
    void DrawContent(GUI::OpenGL::I3DDrawing& drawing) override;

private:
    Controls::CParamViewerConfig m_XAxis;
    Controls::CParamViewerConfig m_YAxis;
    Controls::CParamViewerConfig m_ZAxis;
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
