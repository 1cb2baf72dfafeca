#pragma once

#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/GUI/OpenGL/C3DObjectBase.h"
#include "Vela/Graphics/CRGBColor.h"

#include <atomic>
#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// A curve in space in a 3D view, built from two curves of the model: the first gives x, the
// second y, and their parameters run together along z; a translucent band joins it to the line
// through the two curves' default values. The skin's XY_CURVES_3D element makes it; its parent
// owns it. A change of either curve or of an axis setting fires the change event while it is
// visible.
// Thread: GUI, except where a member says otherwise.
class C3DXYZCurves final : public GUI::OpenGL::C3DObjectBase
{
public:
    // The curves are borrowed and must outlive the object (or be replaced through the viewers).
    // Black, 1024 positions.
    C3DXYZCurves(Controls::CConstCurveObject& xCurve, Controls::CConstCurveObject& yCurve);

    // A change fires the change event while visible.
    // Thread: GUI.
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);
    // The points along the curve; a change fires the change event while visible. Drawing takes
    // at most kMaxGraphSteps of them.
    // Thread: GUI, or the thread of the published property's writer.
    void SetPositionsCount(int count);
    // Thread: any.
    int GetPositionsCount() const { return m_PositionsCount.load(); }
    Controls::CCurveViewer& GetXCurveViewer() { return m_XViewer; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_YViewer; }

protected:
    // The curve as segments between neighbouring points, in the colour and the object's
    // opacity, then the band as one quad per segment at half that opacity; nothing for fewer
    // than 2 positions.
    void DrawContent(GUI::OpenGL::I3DDrawing& drawing) override;

private:
    struct CPoint
    {
        float m_X = 0.0f;
        float m_Y = 0.0f;
        float m_Z = 0.0f;
    };

    Controls::CCurveViewer m_XViewer;
    Controls::CCurveViewer m_YViewer;
    Graphics::CRGBColor m_Color{0, 0, 0};
    std::atomic<int> m_PositionsCount{1024};
    // The curve's points, kept between passes so that drawing does not allocate.
    std::vector<CPoint> m_Points;
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
