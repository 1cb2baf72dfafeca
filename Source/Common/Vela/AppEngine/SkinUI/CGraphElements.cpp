/*
 * Serves four graph tags of a skin in two phases that share one set of tag names. The pre-parse
 * handlers pass the ids an element refers to on to the model factory; the build handlers create
 * the widget, connect it by those ids and fill its drawer from the attributes. The open methods
 * keep one order: push the text style, build and connect, apply attributes, publish, and last move
 * the widget into PlacePlot. Published properties are given the address of a drawer reached
 * through the widget, so that drawer must outlive their use.
 */
#include "Vela/AppEngine/SkinUI/CGraphElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/SkinUI/PlotElementSteps.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIGrid.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include <climits>
#include <iterator>
#include <memory>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CXYCurvesGraphics;

// Both registration methods and the close handlers use these constants, so a tag renamed here
// changes in both phases together.
char const* const kCurveGraphTag = "CURVE_GRAPH";
char const* const kXYCurvesGraphTag = "XY_CURVES_GRAPH";
char const* const kCurveGridTag = "CURVE_GRID";
char const* const kGridTag = "GRID";
// The order is part of the result: ParsePenStyle returns the position plus one, so a style
// inserted in the middle would renumber those after it.
char const* const kPenStyles[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};

// Smoothing is on by default: a missing attribute, or a value such as "no", leaves it on.
bool IsAntiAliased(IConstNamedAttributes const& attributes)
{
    return !AttributeEquals(attributes, "anti_alias", "false");
}
}

CGraphElements::CGraphElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

// The open handlers are bound to this object and the close handlers to the elements handler, so
// both must live as long as the parser may call them.
void CGraphElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kGridTag, &CGraphElements::OpenGrid, *this);
    AddElementHandler(parser, kCurveGraphTag, &CGraphElements::OpenCurveGraph, *this);
    AddElementHandler(parser, kXYCurvesGraphTag, &CGraphElements::OpenXYCurvesGraph, *this);
    AddElementHandler(parser, kCurveGridTag, &CGraphElements::OpenCurveGrid, *this);
    // A tag added above needs its place in this list too, or its element would open a widget
    // without the matching CloseWidget call.
    for (char const* const tag : {kGridTag, kCurveGraphTag, kXYCurvesGraphTag, kCurveGridTag})
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

// CURVE_GRAPH and CURVE_GRID share one handler because both name a single curve by the unprefixed
// "curve_id"; the other two tags have id lists of their own.
void CGraphElements::RegisterPreParseHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kGridTag, &CGraphElements::DeclareGridReferences, *this);
    AddElementHandler(parser, kCurveGraphTag, &CGraphElements::DeclareCurveReference, *this);
    AddElementHandler(parser, kXYCurvesGraphTag, &CGraphElements::DeclareXYCurvesReferences, *this);
    AddElementHandler(parser, kCurveGridTag, &CGraphElements::DeclareCurveReference, *this);
}

// Each step keeps its result in a bool of its own, and these are combined only at the end.
// Chaining the calls with && would skip the later ones after a first failure, and the widget would
// then not be placed.
bool CGraphElements::OpenCurveGraph(IConstNamedAttributes const& attributes)
{
    // The style goes in before any colour is read, because GetElementTextColor takes the default
    // colour from the handler.
    m_Handler->PushTextStyle(attributes);
    // The viewer needs a curve from construction on, so it starts on the model's placeholder until
    // the connection made next supplies the curve named by the element.
    auto graph = std::make_unique<DataModel::GUIWidgets::CGUICurveViewer>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderCurve());
    m_Handler->ConnectConstCurve(graph->GetCurveViewer(), attributes, nullptr);
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseCurveViewerSettings(graph->GetCurveViewer(), attributes, nullptr);
    CCurveGraphics& graphics = graph->GetCurveGraphics();
    graphics.SetColor(Containers::GetAttributeAsColor(attributes, "color", GetElementTextColor(*m_Handler)));
    graphics.SetPenStyle(ParsePenStyle(attributes, "pen_style"));
    graphics.SetGraphStyle(AttributeEquals(attributes, "graph_style", "bargraph") ? CCurveGraphics::kBarGraph
                                                                                  : CCurveGraphics::kLineGraph);
    graphics.SetAntiAlias(IsAntiAliased(attributes));
    graphics.SetSampleRate(Containers::GetAttributeAsFloat(attributes, "sample_rate", 1.0f));
    CPlotSize const size = ReadPlotSize(attributes);

    // Publishing comes after the attributes are applied, so the properties are attached to a
    // drawer that already holds the skin's values.
    CPropertyPublisher const publisher = MakePlotPublisher(*m_Handler, attributes);
    bool const extraPixels = PublishExtraPixels(publisher, graphics);
    bool const antiAlias = publisher.Publish<TPublishedProperty<CCurveGraphics, bool>>(
        "anti_alias", MakeSwitchDescription("Off;On"), &graphics, &CCurveGraphics::IsAntiAlias,
        &CCurveGraphics::SetAntiAlias);
    // The move hands over the pointer and leaves the widget at its address, so the drawer address
    // published above still holds. The local pointer is empty afterwards and must not be used.
    bool const placed = PlacePlot(*m_Handler, std::move(graph), attributes, size);
    return settings && extraPixels && antiAlias && placed;
}

bool CGraphElements::OpenXYCurvesGraph(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    ModelObjects::CCurve& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderCurve();
    // One placeholder stands in for both axes; the two viewers are then connected separately.
    auto graph = std::make_unique<DataModel::GUIWidgets::CXYCurvesViewer>(placeholder, placeholder);
    // Two kinds of prefix are in use: "x_" in front of "curve_id" gives "x_curve_id" for the
    // connection, while the viewer settings below are read with "x_curve.".
    m_Handler->ConnectConstCurve(graph->GetXCurveViewer(), attributes, "x_");
    m_Handler->ConnectConstCurve(graph->GetYCurveViewer(), attributes, "y_");
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const xSettings = common.ParseCurveViewerSettings(graph->GetXCurveViewer(), attributes, "x_curve.");
    bool const ySettings = common.ParseCurveViewerSettings(graph->GetYCurveViewer(), attributes, "y_curve.");
    CXYCurvesGraphics& graphics = graph->GetGraphics();
    graphics.SetColor(Containers::GetAttributeAsColor(attributes, "color", GetElementTextColor(*m_Handler)));
    graphics.SetPenStyle(ParsePenStyle(attributes, "pen_style"));
    // The fallback is dots, so a missing or unknown style draws unjoined points, whereas
    // CURVE_GRAPH falls back to a line.
    graphics.SetGraphStyle(AttributeEquals(attributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                               : CXYCurvesGraphics::kDots);
    graphics.SetAntiAlias(IsAntiAliased(attributes));
    graphics.SetPositionsCount(Containers::GetAttributeAsInt(attributes, "positions_count", 1024));
    CPlotSize const size = ReadPlotSize(attributes);

    CPropertyPublisher const publisher = MakePlotPublisher(*m_Handler, attributes);
    bool const extraPixels = PublishExtraPixels(publisher, graphics);
    bool const antiAlias = publisher.Publish<TPublishedProperty<CXYCurvesGraphics, bool>>(
        "anti_alias", MakeSwitchDescription("Off;On"), &graphics, &CXYCurvesGraphics::GetAntiAlias,
        &CXYCurvesGraphics::SetAntiAlias);
    // The switch description is reused for its two labels, but its type is replaced by integer
    // because the published value is an EGraphStyle and not a bool.
    CPropertyDescription graphStyle = MakeSwitchDescription("Dots;Curve");
    graphStyle.type = DataModel::Objects::kParamTypeInteger;
    bool const style = publisher.Publish<TPublishedProperty<CXYCurvesGraphics, CXYCurvesGraphics::EGraphStyle>>(
        "graph_style", graphStyle, &graphics, &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle);
    bool const positions = publisher.Publish<TPublishedProperty<CXYCurvesGraphics, int>>(
        "positions_count",
        {nullptr, DataModel::Objects::kParamTypeInteger, 0.0, INT_MAX, nullptr, nullptr, std::nullopt}, &graphics,
        &CXYCurvesGraphics::GetPositionsCount, &CXYCurvesGraphics::SetPositionsCount);
    bool const placed = PlacePlot(*m_Handler, std::move(graph), attributes, size);
    return xSettings && ySettings && extraPixels && antiAlias && style && positions && placed;
}

// Reads its curve as CURVE_GRAPH does but draws through a grid drawer, so the attributes come from
// ApplyGridAttributes and the extra pixels are the one thing published here.
bool CGraphElements::OpenCurveGrid(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto grid = std::make_unique<DataModel::GUIWidgets::CGUICurveGridViewer>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderCurve());
    m_Handler->ConnectConstCurve(grid->GetCurveViewer(), attributes, nullptr);
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseCurveViewerSettings(grid->GetCurveViewer(), attributes, nullptr);
    ApplyGridAttributes(grid->GetGridGraphics(), attributes);
    CPlotSize const size = ReadPlotSize(attributes);
    bool const extraPixels = PublishExtraPixels(MakePlotPublisher(*m_Handler, attributes), grid->GetGridGraphics());
    bool const placed = PlacePlot(*m_Handler, std::move(grid), attributes, size);
    return settings && extraPixels && placed;
}

// The two axes are handled independently, so a grid may have either one, both or neither. An axis
// left out keeps the placeholder information and has its lines switched off.
bool CGraphElements::OpenGrid(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    DataModel::Objects::IConstParamInfo const& placeholder =
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam().GetInfo();
    auto grid = std::make_unique<DataModel::GUIWidgets::CGUIGrid>(placeholder, placeholder);
    DataModel::GUIWidgets::CGridGraphics& graphics = grid->GetGridGraphics();
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    // Starts as true so that an axis the element does not name cannot count as a failed setting in
    // the result.
    bool xSettings = true;
    // The test is for the attribute's presence and not for what it holds: an id that is given but
    // matches nothing still takes the connecting branch.
    bool const hasX = attributes.GetValue("x_param_info_id") != nullptr;
    if (hasX)
    {
        m_Handler->ConnectParamInfo(grid->GetXConfig(), attributes, "x_");
        xSettings = common.ParseParamViewerSettings(grid->GetXConfig(), attributes, "x_");
    }
    else
    {
        // ApplyGridAttributes, called later, sets colours, pen styles and counts but no
        // visibility, so this choice survives it.
        graphics.SetShowXLines(false);
    }
    bool ySettings = true;
    bool const hasY = attributes.GetValue("y_param_info_id") != nullptr;
    if (hasY)
    {
        m_Handler->ConnectParamInfo(grid->GetYConfig(), attributes, "y_");
        ySettings = common.ParseParamViewerSettings(grid->GetYConfig(), attributes, "y_");
    }
    else
    {
        graphics.SetShowYLines(false);
    }
    // This case is reported but is no failure: the grid is still placed, and the return value does
    // not depend on the warning.
    if (!hasX && !hasY)
    {
        char const* const position = m_Handler->GetParser().GetCurrentPosition();
        // The parser's position may be null, and building a std::string from a null pointer is
        // undefined, hence the empty text in its place.
        m_Handler->GetModelFactory().LogMessage(Core::IMessageLog::kWarning,
                                                std::string(position != nullptr ? position : "") +
                                                    ", not connected to any parameter information (x or y)");
    }
    ApplyGridAttributes(graphics, attributes);
    CPlotSize const size = ReadPlotSize(attributes);
    bool const extraPixels = PublishExtraPixels(MakePlotPublisher(*m_Handler, attributes), graphics);
    bool const placed = PlacePlot(*m_Handler, std::move(grid), attributes, size);
    return xSettings && ySettings && extraPixels && placed;
}

// Returns the index of the first equal name plus one, keeping 0 free for no match. For "dash_dot"
// the loop stops at index 2 and returns 3.
int CGraphElements::ParsePenStyle(IConstNamedAttributes const& attributes, char const* name)
{
    for (int index = 0; index < static_cast<int>(std::size(kPenStyles)); ++index)
        if (AttributeEquals(attributes, name, kPenStyles[index]))
            return index + 1;
    return 0;
}

// The id is read under the same name that the connection uses when the widget is built, so the two
// must change together.
bool CGraphElements::DeclareCurveReference(IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "curve_id");
    return true;
}

// Each name is passed on without checking that the element has it, although a grid may leave an
// axis out.
bool CGraphElements::DeclareGridReferences(IConstNamedAttributes const& attributes)
{
    for (char const* const name : {"x_param_info_id", "y_param_info_id", "z_param_info_id"})
        m_Handler->GetModelFactory().AddReferencedId(attributes, name);
    return true;
}

bool CGraphElements::DeclareXYCurvesReferences(IConstNamedAttributes const& attributes)
{
    for (char const* const name : {"x_curve_id", "y_curve_id"})
        m_Handler->GetModelFactory().AddReferencedId(attributes, name);
    return true;
}

// Colours fall back in steps: "origin_color" and "color" to the text colour, "subdiv_color" to the
// resolved "color". With "color" alone set to red, lines and subdivisions are red while the origin
// keeps the text colour.
void CGraphElements::ApplyGridAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                                         IConstNamedAttributes const& attributes) const
{
    Graphics::CRGBColor const textColor = GetElementTextColor(*m_Handler);
    graphics.SetOriginColor(Containers::GetAttributeAsColor(attributes, "origin_color", textColor));
    graphics.SetOriginPenStyle(ParsePenStyle(attributes, "origin_pen_style"));
    // Kept in a variable because the subdivisions take it as their default further down.
    Graphics::CRGBColor const color = Containers::GetAttributeAsColor(attributes, "color", textColor);
    graphics.SetColor(color);
    graphics.SetPenStyle(ParsePenStyle(attributes, "pen_style"));
    graphics.SetSubdivColor(Containers::GetAttributeAsColor(attributes, "subdiv_color", color));
    // Pen styles do not inherit as colours do: with "pen_style" set to "dash" and no
    // "subdiv_pen_style", the lines get 1 and the subdivisions 0.
    graphics.SetSubdivPenStyle(ParsePenStyle(attributes, "subdiv_pen_style"));
    graphics.SetXSubdivCount(Containers::GetAttributeAsInt(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(Containers::GetAttributeAsInt(attributes, "y_subdiv_count", 0));
}
}
