#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::DataModel::GUIWidgets
{
class CGridGraphics;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's graph elements: CURVE_GRAPH (a curve as a line or as bars),
// XY_CURVES_GRAPH (one curve against another), CURVE_GRID (the grid of a curve's axes) and GRID
// (the grid of one or two parameter axes). Each builds its light widget on the model's
// placeholders, queues its bindings, applies the viewer settings and its own attributes,
// publishes the drawer's settings under the element's "id" when the skin refers to them, and
// places the widget, ignoring the mouse by default. Each answers false when a viewer setting,
// a publication or the placement failed; the widget is built and placed either way. The
// elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CGraphElements
{
public:
    // Borrows the handler.
    explicit CGraphElements(CSkinUIElementsHandler& handler);

    // The four tags, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // CURVE_GRAPH and CURVE_GRID refer to their "curve_id", GRID and XY_CURVES_GRAPH through
    // their declarations.
    void RegisterPreParseHandlers();

    // "curve_id", the curve viewer's settings, "color" (the text colour), "pen_style",
    // "graph_style" ("bargraph" draws bars, else a line), "anti_alias" (off only for "false"),
    // "sample_rate" (1); publishes ".x_extra_pixels", ".y_extra_pixels" and ".anti_alias".
    bool OpenCurveGraph(Containers::IConstNamedAttributes const& attributes);
    // "x_curve_id" and "y_curve_id", the viewers' settings with "x_curve." and "y_curve.",
    // "color", "pen_style", "graph_style" ("curve" joins the points, else dots),
    // "anti_alias", "positions_count" (1024); publishes ".x_extra_pixels", ".y_extra_pixels",
    // ".anti_alias", ".graph_style" and ".positions_count".
    bool OpenXYCurvesGraph(Containers::IConstNamedAttributes const& attributes);
    // "curve_id", the curve viewer's settings, the grid attributes; publishes the extra pixels.
    bool OpenCurveGrid(Containers::IConstNamedAttributes const& attributes);
    // Each axis named by "x_param_info_id" or "y_param_info_id" is bound and gets the
    // parameter viewer's settings with "x_" or "y_"; an axis without one draws no lines, and a
    // grid without either is built after a warning. Then the grid attributes; publishes the
    // extra pixels.
    bool OpenGrid(Containers::IConstNamedAttributes const& attributes);

    // The line style of the attribute: "dash" 1, "dot" 2, "dash_dot" 3, "dash_dot_dot" 4,
    // compared exactly; anything else, or none, 0 (solid).
    static int ParsePenStyle(Containers::IConstNamedAttributes const& attributes, char const* name);

    // Pre-parse: refers to the element's "curve_id"; always true.
    bool DeclareCurveReference(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse: refers to "x_param_info_id", "y_param_info_id" and "z_param_info_id";
    // always true.
    bool DeclareGridReferences(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse: refers to "x_curve_id" and "y_curve_id"; always true.
    bool DeclareXYCurvesReferences(Containers::IConstNamedAttributes const& attributes);

    CGraphElements(CGraphElements const&) = delete;
    CGraphElements& operator=(CGraphElements const&) = delete;

private:
    // The colours, pen styles and subdivision counts that both grids read.
    void ApplyGridAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                             Containers::IConstNamedAttributes const& attributes) const;

    CSkinUIElementsHandler* m_Handler;
};
}
