#pragma once

#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CSurfaceViewer.h"
#include "Vela/GUI/OpenGL/C3DObjectBase.h"
#include "Vela/Graphics/CHSVColorRange.h"
#include "Vela/Graphics/CRGBColor.h"

#include <atomic>
#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// How a 3D colour surface fills its quads.
enum E3DDrawStyle : int
{
    k3DDrawPoints = 0,
    k3DDrawWireframe = 1,
    k3DDrawSolid = 2
};

// A surface of the model as a height field in a 3D view: sampled on a grid of viewer positions,
// each sample's z position its height, coloured by that height between the low and the high
// colour, drawn as quads. The skin's COLOR_SURFACE_3D element makes it; its parent owns it.
// Any change of the surface or of an axis setting fires the change event while it is visible.
// Thread: GUI, except where a member says otherwise.
class C3DColorSurface final : public GUI::OpenGL::C3DObjectBase
{
public:
    // Samples drawn along one axis at most: an integer axis of 10^9 steps would otherwise ask
    // for 10^18 quads a frame.
    static int constexpr kMaxSamples = 1024;

    // The surface is borrowed and must outlive the object (or be replaced through the viewer).
    // Black to white, solid.
    explicit C3DColorSurface(Controls::CConstSurfaceObject& surface);

    // The colour of height position 0 and of 1; a change fires the change event while visible.
    // Thread: GUI.
    void SetLowColor(unsigned char red, unsigned char green, unsigned char blue);
    // Thread: GUI.
    void SetHighColor(unsigned char red, unsigned char green, unsigned char blue);
    // An E3DDrawStyle: points, wireframe or solid; any other value is kept and drawn solid, as
    // published properties give integers unchecked. A change fires the change event while
    // visible.
    // Thread: GUI, or the thread of the published property's writer.
    void SetDrawStyle(int style);
    // Thread: any.
    E3DDrawStyle GetDrawStyle() const { return E3DDrawStyle(m_DrawStyle.load()); }
    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_Viewer; }

protected:
    // 128 samples along a continuous axis, one per step along a stepped one (at most
    // kMaxSamples), each neighbouring four one quad; nothing at all, not even the polygon mode,
    // when an axis has fewer than 2. The polygon mode stays set for what is drawn after.
    void DrawContent(GUI::OpenGL::I3DDrawing& drawing) override;

private:
    struct CSample
    {
        double m_Height = 0.0;
        double m_Red = 0.0;
        double m_Green = 0.0;
        double m_Blue = 0.0;
    };

    // The height at the positions, not limited, and its colour: that of the nearer end outside
    // [0, 1], of the high end for a height that is not a number.
    CSample Sample(double x, double y) const;
    // Stores the colour of one end of the range and gives it to the range; redraws on a change.
    void SetEndColor(Graphics::CRGBColor& stored,
                     void (Graphics::CHSVColorRange::*setRangeEnd)(unsigned char, unsigned char, unsigned char),
                     Graphics::CRGBColor const& color);

    Controls::CSurfaceViewer m_Viewer;
    Graphics::CRGBColor m_LowColor{0, 0, 0};
    Graphics::CRGBColor m_HighColor{255, 255, 255};
    std::atomic<int> m_DrawStyle{k3DDrawSolid};
    Graphics::CHSVColorRange m_ColorRange;
    // The previous column's samples, kept between passes so that drawing does not allocate.
    std::vector<CSample> m_Column;
    Core::CSubscription m_ChangeSubscription;
};
}
