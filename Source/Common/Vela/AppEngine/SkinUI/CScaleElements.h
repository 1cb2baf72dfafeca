#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::DataModel::GUIWidgets
{
class CColorMapDrawerBase;
class CGUIRulerGraphics;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's scale, ruler and colour-map elements: CURVE_XSCALE and CURVE_YSCALE
// (the labels of a curve's axes), RULER (the labels of a parameter axis), COLOR_SCALE (a
// parameter's colour bar), SURFACE_COLORMAP_2DPLOT (a surface seen from above) and
// CURVE_OVER_TIME_COLOR_MAP (a curve's recent history, scrolling). They run the graph
// elements' steps: the widget on the model's placeholders, its binding, the viewer settings,
// its own attributes, the publications under the element's "id" when the skin refers to them,
// its place, ignoring the mouse by default. Each answers false when a viewer setting, a
// publication or the placement failed; the widget is built and placed either way. The
// elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CScaleElements
{
public:
    // Borrows the handler.
    explicit CScaleElements(CSkinUIElementsHandler& handler);

    // The six tags, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // Each refers to its "curve_id", "param_info_id" or "surface_id".
    void RegisterPreParseHandlers();

    // "curve_id", the curve viewer's settings, the value format, "color" (the text colour),
    // "h_margin" (0), "text_h_align" ("center" centres), the element's font.
    bool OpenCurveXScale(Containers::IConstNamedAttributes const& attributes);
    // The same with "v_margin" and "text_v_align".
    bool OpenCurveYScale(Containers::IConstNamedAttributes const& attributes);
    // "param_info_id", the viewer settings, the value format, "color", "orientation"
    // ("vertical", else horizontal) with the margin and alignment of that direction ("v_margin"
    // or "h_margin", each by default "margin", by default 0), the element's font; then as high
    // as its labels unless "height" says otherwise. Its height is never automatic.
    bool OpenRuler(Containers::IConstNamedAttributes const& attributes);
    // "param_info_id", the viewer settings, "low_color" (black), "high_color" (white),
    // "orientation" ("vertical", else the scale's own).
    bool OpenColorScale(Containers::IConstNamedAttributes const& attributes);
    // "surface_id", the three axes' settings, the colour-map attributes; publishes the extra
    // pixels.
    bool OpenSurfaceColorMap2DPlot(Containers::IConstNamedAttributes const& attributes);
    // "curve_id", the settings of the curve's x axis with "y_" and of its values with "z_", the
    // colour-map attributes with "duration_ms" (5000) and "paused" (only "true"); publishes
    // the extra pixels and "paused". It steps on the model's timers, which run on the thread
    // that draws; without them it is not built, and the answer is false.
    bool OpenCurveOverTimeColorMap(Containers::IConstNamedAttributes const& attributes);

    // Pre-parse: each refers to the element's attribute of that name; always true.
    bool DeclareCurveReference(Containers::IConstNamedAttributes const& attributes);
    bool DeclareParamInfoReference(Containers::IConstNamedAttributes const& attributes);
    bool DeclareSurfaceReference(Containers::IConstNamedAttributes const& attributes);

    CScaleElements(CScaleElements const&) = delete;
    CScaleElements& operator=(CScaleElements const&) = delete;

private:
    // The curve scales: the viewer settings done, the value format, "color", the margin and
    // alignment attributes named, the font, then the size and the place.
    bool BuildCurveScale(Containers::IConstNamedAttributes const& attributes, bool yAxis);
    // The value format and "color" of a ruler's labels.
    void ApplyLabelFormat(DataModel::GUIWidgets::CGUIRulerGraphics& graphics,
                          Containers::IConstNamedAttributes const& attributes);
    // "low_color" (black), "high_color" (white) and "anti_alias" (off only for "false").
    void ApplyColorMapColors(DataModel::GUIWidgets::CColorMapDrawerBase& drawer,
                             Containers::IConstNamedAttributes const& attributes) const;

    CSkinUIElementsHandler* m_Handler;
};
}
