#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"

#include <cstdint>
#include <vector>

namespace Vela::DataModel::Controls
{
class IParamViewerConfig;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of a grid behind a graph: vertical lines at the x axis's position steps and
// horizontal ones at the y axis's, each family with subdivision lines between its main lines
// and an origin line at its parameter's default value. An axis without steps counts one
// position per pixel. The grid widgets own it and the two configurations it borrows.
// Thread: GUI.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Redraws when either configuration changes; both must outlive the drawer.
    CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig);
    CGridGraphics(CGridGraphics const&) = delete;
    CGridGraphics& operator=(CGridGraphics const&) = delete;

    // Every line; the region is not used. Lines that cannot reach the area are skipped, not
    // walked, and one family draws at most kMaxGraphSteps main lines each way from its origin.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // True everywhere.
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // The setters redraw the whole drawer when the value changes. Pen styles are handed to the
    // surface as they are.
    void SetColor(Graphics::CRGBColor const& color);
    void SetPenStyle(int style);
    void SetOriginColor(Graphics::CRGBColor const& color);
    void SetOriginPenStyle(int style);
    void SetSubdivColor(Graphics::CRGBColor const& color);
    void SetSubdivPenStyle(int style);
    // Subdivision lines between two neighbouring main lines.
    void SetXSubdivCount(int count);
    void SetYSubdivCount(int count);
    // Off: no line of that axis is drawn, its origin included.
    void SetShowXLines(bool show);
    void SetShowYLines(bool show);
    // (zoom - 1) × the drawer's width for the x axis, × its height for the y axis.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fired when the extra pixels may have changed: a size or zoom change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsChangedEvent; }

private:
    enum EPen : int
    {
        kMainPen = 0,
        kOriginPen = 1,
        kSubdivPen = 2,
        kNoPen = 3,
    };

    struct CPen
    {
        Graphics::CRGBColor m_Color;
        int m_Style = 0;
    };

    class CFamily;

    void SetPenColor(EPen pen, Graphics::CRGBColor const& color);
    void SetPenStyle(EPen pen, int style);
    // The family's main lines from its origin towards rising (direction 1) or falling (-1)
    // positions, with their subdivisions, then the subdivisions inside the area of the first
    // main line past its edge.
    void DrawWalk(Graphics::IDrawSurface& surface, CFamily const& family, int direction);
    void Use(Graphics::IDrawSurface& surface, EPen pen);

    Controls::IParamViewerConfig& m_XConfig;
    Controls::IParamViewerConfig& m_YConfig;
    bool m_ShowXLines = true;
    bool m_ShowYLines = true;
    CPen m_Pens[3];
    Core::CEventProvider m_ExtraPixelsChangedEvent;
    int m_XSubdivCount = 0;
    int m_YSubdivCount = 0;
    // The pen the surface holds during a draw.
    EPen m_CurrentPen = kNoPen;
    Core::TCommand<CGridGraphics> m_InvalidateCommand{&CGridGraphics::Invalidate, this};
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand{&Core::CEventProvider::OnNotify,
                                                              &m_ExtraPixelsChangedEvent};
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
