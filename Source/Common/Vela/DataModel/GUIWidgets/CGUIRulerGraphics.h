#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamTextViewer.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/CTextDrawer.h"

namespace Vela::DataModel::Controls
{
class IParamViewerConfig;
}

namespace Vela::Graphics
{
class IFont;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of a ruler: the values of an axis parameter written at the axis's position steps,
// in a row or a column, lined up with the grid and the curve over the same axis. Each label
// is the parameter's own text of the value, formatted through a private parameter; text
// only, no ticks. The ruler widgets own it and the configuration it borrows.
// Thread: GUI.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Transparent labels sized to their text, centred, no margin, horizontal; redraws when the
    // configuration changes, which must outlive the drawer.
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& axis);
    CGUIRulerGraphics(CGUIRulerGraphics const&) = delete;
    CGUIRulerGraphics& operator=(CGUIRulerGraphics const&) = delete;

    // The labels from the default value's position outwards, first towards the end of the axis;
    // the region is not used. Labels may reach past the drawer. At most kMaxGraphSteps each
    // way, and positions beyond half a step outside the axis are skipped.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // True everywhere.
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // The setters redraw the whole drawer when the value changes. 0 horizontal, else vertical.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_Orientation; }
    // Pixels left empty at both ends of the ruler.
    void SetMargin(int margin);
    // Horizontal labels centred on their position, vertical ones raised by half a label.
    void SetTextCentered(bool centered);
    void SetColor(Graphics::CRGBColor const& color);
    // The labels keep a copy; always redraws.
    void SetFont(Graphics::IFont const& font);
    // For the skin builder to set the labels' number format and template.
    Controls::CParamTextViewer& GetLabelTextViewer() { return m_LabelTextViewer; }
    // Makes the drawer as high as the current label, keeping its width; nothing when the
    // label has no height.
    void FitHeightToText();

private:
    // Sets the label to the value at the position and gives its top-left corner.
    Core::C2DPoint PlaceLabel(double position, int centringRise);

    int m_Orientation = 0;
    Controls::IParamViewerConfig& m_Axis;
    Objects::CCaptureParam m_LabelParam;
    int m_Margin = 0;
    bool m_TextCentered = true;
    Controls::CParamTextViewer m_LabelTextViewer{m_LabelParam};
    Graphics::CTextDrawer m_LabelDrawer{m_LabelTextViewer};
    Core::TCommand<CGUIRulerGraphics> m_InvalidateCommand{&CGUIRulerGraphics::Invalidate, this};
    Core::CSubscription m_InvalidateSubscription;
};
}
