/*
 * Builds the widgets that draw axis labels, colour bars and colour maps from skin elements. The
 * pre-parse handlers report the ids that the elements refer to, and the build handlers then make
 * the widgets. Each build pushes the element's text style, makes the widget on a placeholder
 * object, binds it to the real one, applies settings and attributes, and finally hands ownership
 * to PlacePlot. Everything that touches the widget therefore comes before that call. Failures are
 * gathered in flags and returned at the end, so one bad attribute does not keep the widget from
 * being placed.
 */
#include "Vela/AppEngine/SkinUI/CScaleElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/SkinUI/PlotElementSteps.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"
#include "Vela/DataModel/GUIWidgets/CGUIRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Vela/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIYCurveRuler.h"

#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;
using DataModel::GUIWidgets::CGUIRulerGraphics;

char const* const kCurveXScaleTag = "CURVE_XSCALE";
char const* const kCurveYScaleTag = "CURVE_YSCALE";
char const* const kRulerTag = "RULER";
char const* const kColorScaleTag = "COLOR_SCALE";
char const* const kCurveOverTimeColorMapTag = "CURVE_OVER_TIME_COLOR_MAP";
char const* const kSurfaceColorMapTag = "SURFACE_COLORMAP_2DPLOT";
// Passed to SetOrientation only when the element asks for "vertical"; otherwise no call is made
// and the drawing object keeps the orientation it was made with.
int constexpr kVertical = 1;

bool IsVertical(IConstNamedAttributes const& attributes)
{
    return AttributeEquals(attributes, "orientation", "vertical");
}

// The margin and label alignment of one direction: "h_margin" or "v_margin" (by default
// "margin", by default 0) and "text_h_align" or "text_v_align" ("center" centres).
void ApplyRulerDirection(CGUIRulerGraphics& graphics, IConstNamedAttributes const& attributes, bool vertical)
{
    // The common margin serves as the default of the directional one: "margin" 4 with "v_margin"
    // 10 gives 10 to a vertical ruler and 4 to a horizontal one, which never looks at "v_margin".
    int const margin = Containers::GetAttributeAsInt(attributes, "margin", 0);
    graphics.SetMargin(Containers::GetAttributeAsInt(attributes, vertical ? "v_margin" : "h_margin", margin));
    graphics.SetTextCentered(AttributeEquals(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
}
}

CScaleElements::CScaleElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CScaleElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kRulerTag, &CScaleElements::OpenRuler, *this);
    AddElementHandler(parser, kColorScaleTag, &CScaleElements::OpenColorScale, *this);
    AddElementHandler(parser, kCurveXScaleTag, &CScaleElements::OpenCurveXScale, *this);
    AddElementHandler(parser, kCurveYScaleTag, &CScaleElements::OpenCurveYScale, *this);
    AddElementHandler(parser, kCurveOverTimeColorMapTag, &CScaleElements::OpenCurveOverTimeColorMap, *this);
    AddElementHandler(parser, kSurfaceColorMapTag, &CScaleElements::OpenSurfaceColorMap2DPlot, *this);
    // All six tags end in the same CloseWidget, so an open handler has to leave it something to
    // close even when it builds no widget, as OpenCurveOverTimeColorMap does without timers.
    for (char const* const tag :
         {kRulerTag, kColorScaleTag, kCurveXScaleTag, kCurveYScaleTag, kCurveOverTimeColorMapTag, kSurfaceColorMapTag})
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

void CScaleElements::RegisterPreParseHandlers()
{
    // Covers the same six tags as the build handlers. A tag added there needs its entry here too,
    // or the model factory is not told of the id it refers to.
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kRulerTag, &CScaleElements::DeclareParamInfoReference, *this);
    AddElementHandler(parser, kColorScaleTag, &CScaleElements::DeclareParamInfoReference, *this);
    AddElementHandler(parser, kCurveXScaleTag, &CScaleElements::DeclareCurveReference, *this);
    AddElementHandler(parser, kCurveYScaleTag, &CScaleElements::DeclareCurveReference, *this);
    AddElementHandler(parser, kCurveOverTimeColorMapTag, &CScaleElements::DeclareCurveReference, *this);
    AddElementHandler(parser, kSurfaceColorMapTag, &CScaleElements::DeclareSurfaceReference, *this);
}

bool CScaleElements::OpenCurveXScale(IConstNamedAttributes const& attributes)
{
    return BuildCurveScale(attributes, false);
}

bool CScaleElements::OpenCurveYScale(IConstNamedAttributes const& attributes)
{
    return BuildCurveScale(attributes, true);
}

// The two axes differ only in the ruler class and, through ApplyRulerDirection, in the attribute
// names: the y axis reads "v_margin" and "text_v_align", the x axis "h_margin" and "text_h_align".
// The "orientation" attribute plays no part here.
bool CScaleElements::BuildCurveScale(IConstNamedAttributes const& attributes, bool yAxis)
{
    using DataModel::GUIWidgets::CGUICurveRuler;
    // Pushed first because the default label colour and the font, both read further down, come
    // from the element's text style.
    m_Handler->PushTextStyle(attributes);
    // The ruler takes a curve by reference when it is made, so it starts on the model's
    // placeholder; ConnectConstCurve below binds its viewer to the curve that the attributes name.
    ModelObjects::CCurve& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderCurve();
    std::unique_ptr<CGUICurveRuler> scale;
    if (yAxis)
        scale = std::make_unique<DataModel::GUIWidgets::CGUIYCurveRuler>(placeholder);
    else
        scale = std::make_unique<DataModel::GUIWidgets::CGUIXCurveRuler>(placeholder);
    m_Handler->ConnectConstCurve(scale->GetCurveViewer(), attributes, nullptr);
    // Kept for the return value instead of leaving here: a setting that fails to parse still
    // yields a scale that is formatted and placed.
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseCurveViewerSettings(scale->GetCurveViewer(), attributes, nullptr);
    CGUIRulerGraphics& graphics = scale->GetRulerGraphics();
    ApplyLabelFormat(graphics, attributes);
    ApplyRulerDirection(graphics, attributes, yAxis);
    graphics.SetFont(m_Handler->GetFont());
    // The scale is given away here, so its graphics must be fully set up by now.
    bool const placed = PlacePlot(*m_Handler, std::move(scale), attributes, ReadPlotSize(attributes));
    return settings && placed;
}

bool CScaleElements::OpenRuler(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto ruler = std::make_unique<DataModel::GUIWidgets::CGUIRuler>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam().GetInfo());
    // Binds the viewer's configuration, which until now describes the placeholder parameter, to
    // the parameter info that the element names.
    m_Handler->ConnectParamInfo(ruler->GetViewerConfig(), attributes, nullptr);
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseParamViewerSettings(ruler->GetViewerConfig(), attributes, nullptr);
    CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
    ApplyLabelFormat(graphics, attributes);
    // Read once and used twice: for the orientation of the graphics and for the choice between the
    // "v_" and "h_" attributes. The two must agree, or the margin of the wrong direction would be
    // applied.
    bool const vertical = IsVertical(attributes);
    if (vertical)
        graphics.SetOrientation(kVertical);
    ApplyRulerDirection(graphics, attributes, vertical);
    graphics.SetFont(m_Handler->GetFont());
    // Comes after the label format, the margin and the font, so that the height is fitted to the
    // text as it will be drawn. The fitted size is read back just below.
    graphics.FitHeightToText();

    // As high as its labels unless told otherwise, never following its cell's height.
    CPlotSize const asked = ReadPlotSize(attributes);
    Core::C2DSize const fitted = graphics.GetSize();
    CPlotSize size;
    size.autoWidth = asked.autoWidth;
    size.autoHeight = false;
    // Each dimension falls back to the fitted size on its own. With a fitted size of 200 by 14, an
    // automatic width and an asked height of 30 give 200 by 30; with both automatic it is 200 by
    // 14, and only the width stays automatic.
    size.size = Core::C2DSize(asked.autoWidth ? fitted.GetWidth() : asked.size.GetWidth(),
                              asked.autoHeight ? fitted.GetHeight() : asked.size.GetHeight());
    bool const placed = PlacePlot(*m_Handler, std::move(ruler), attributes, size);
    return settings && placed;
}

bool CScaleElements::OpenColorScale(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto scale = std::make_unique<DataModel::GUIWidgets::CGUIColorScaleViewer>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam().GetInfo());
    m_Handler->ConnectParamInfo(scale->GetViewerConfig(), attributes, nullptr);
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseParamViewerSettings(scale->GetViewerConfig(), attributes, nullptr);
    DataModel::GUIWidgets::CColorScaleGraphics& graphics = scale->GetColorScaleGraphics();
    // The low colour becomes the start of the bar and the high colour its end, so swapping the two
    // attributes reverses the gradient. Each has its own default, so giving only one of them is
    // enough to tint one end.
    Graphics::CRGBColor const low =
        Containers::GetAttributeAsColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0));
    graphics.SetStartColor(low.GetRed(), low.GetGreen(), low.GetBlue());
    Graphics::CRGBColor const high =
        Containers::GetAttributeAsColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255));
    graphics.SetEndColor(high.GetRed(), high.GetGreen(), high.GetBlue());
    if (IsVertical(attributes))
        graphics.SetOrientation(kVertical);
    bool const placed = PlacePlot(*m_Handler, std::move(scale), attributes, ReadPlotSize(attributes));
    return settings && placed;
}

bool CScaleElements::OpenSurfaceColorMap2DPlot(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto map = std::make_unique<DataModel::GUIWidgets::CGUISurfaceColorMap>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderSurface());
    m_Handler->ConnectConstSurface(map->GetSurfaceViewer(), attributes);
    // One call without a prefix covers the surface's axes, whereas the curve-over-time map makes a
    // call with its own prefix for each axis.
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseXYZParamViewerSettings(map->GetSurfaceViewer(), attributes, nullptr);
    DataModel::GUIWidgets::CGUISurfaceColorMapDrawer& drawer = map->GetColorMapDrawer();
    ApplyColorMapColors(drawer, attributes);
    if (IsVertical(attributes))
        drawer.SetOrientation(kVertical);
    drawer.SetSampleRate(Containers::GetAttributeAsFloat(attributes, "sample_rate", 1.0f));
    CPlotSize const size = ReadPlotSize(attributes);
    // Published while the map is still held here. Moving the pointer into PlacePlot does not move
    // the map itself, so the drawer keeps the address that was published.
    bool const extraPixels = PublishExtraPixels(MakePlotPublisher(*m_Handler, attributes), drawer);
    bool const placed = PlacePlot(*m_Handler, std::move(map), attributes, size);
    return settings && extraPixels && placed;
}

bool CScaleElements::OpenCurveOverTimeColorMap(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    // The map's constructor takes the timer provider by reference, so its presence has to be
    // settled before anything is built.
    System::ITimerProvider* const timers =
        RequireTimerProvider(m_Handler->GetModelFactory(), "curve-over-time colour map");
    if (timers == nullptr)
    {
        // Takes the place of the map, so that the CloseWidget call for this element's end tag
        // stays paired with an opening.
        m_Handler->PushUnplacedWidget();
        return false;
    }
    auto map = std::make_unique<DataModel::GUIWidgets::CGUICurveOverTimeColorMap>(
        *timers, m_Handler->GetSkinData().GetModel().GetPlaceholderCurve());
    DataModel::Controls::CCurveViewer& viewer = map->GetCurveViewer();
    m_Handler->ConnectConstCurve(viewer, attributes, nullptr);
    // The curve's x axis runs along the map's y axis, its values are the colours' z axis.
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    // Both axes are parsed before the results are combined: a failure in the "y_" settings does
    // not keep the "z_" settings from being applied.
    bool const timeAxis = common.ParseParamViewerSettings(viewer.GetXAxisConfig(), attributes, "y_");
    bool const valueAxis = common.ParseParamViewerSettings(viewer.GetYAxisConfig(), attributes, "z_");
    CGUICurveOverTimeColorMapDrawer& drawer = map->GetColorMapDrawer();
    ApplyColorMapColors(drawer, attributes);
    if (IsVertical(attributes))
        drawer.SetOrientation(kVertical);
    // In milliseconds, so without the attribute the map spans five seconds of the curve's history.
    drawer.SetDuration(Containers::GetAttributeAsInt(attributes, "duration_ms", 5000));
    drawer.SetPaused(AttributeEquals(attributes, "paused", "true"));
    drawer.SetSampleRate(Containers::GetAttributeAsFloat(attributes, "sample_rate", 1.0f));
    CPlotSize const size = ReadPlotSize(attributes);

    // One publisher serves both publications of this element, the extra pixels and the paused
    // state, so both are made from the same attributes.
    CPropertyPublisher const publisher = MakePlotPublisher(*m_Handler, attributes);
    bool const extraPixels = PublishExtraPixels(publisher, drawer);
    using CPaused = TPublishedProperty<CGUICurveOverTimeColorMapDrawer, bool>;
    // The "paused" attribute above only sets the starting state. The published property reads and
    // changes the same state through the drawer, which is why it is given the drawer's address and
    // its getter and setter.
    bool const paused = publisher.Publish<CPaused>("paused", MakeSwitchDescription("running;paused"), &drawer,
                                                   &CGUICurveOverTimeColorMapDrawer::IsPaused,
                                                   &CGUICurveOverTimeColorMapDrawer::SetPaused);
    bool const placed = PlacePlot(*m_Handler, std::move(map), attributes, size);
    // The flags were all computed beforehand, so the short-circuit here skips no work.
    return timeAxis && valueAxis && extraPixels && paused && placed;
}

// Shared by three tags: both curve scales and the curve-over-time map.
bool CScaleElements::DeclareCurveReference(IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "curve_id");
    return true;
}

// Shared by the ruler and the colour scale, which both show a parameter's range and not its value.
bool CScaleElements::DeclareParamInfoReference(IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_info_id");
    return true;
}

bool CScaleElements::DeclareSurfaceReference(IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "surface_id");
    return true;
}

void CScaleElements::ApplyLabelFormat(CGUIRulerGraphics& graphics, IConstNamedAttributes const& attributes)
{
    // The formatter belongs to the ruler's own label viewer, so the format of one element does not
    // reach another's labels.
    m_Handler->GetModelFactory().ParseValueToText(graphics.GetLabelTextViewer().GetFormatter(), attributes);
    // An explicit "color" wins; otherwise the colour of the current text style is used, so the
    // caller must have pushed that style already.
    graphics.SetColor(Containers::GetAttributeAsColor(attributes, "color", GetElementTextColor(*m_Handler)));
}

// Works on the drawer's base class so that the surface map and the curve-over-time map read the
// same attributes with the same defaults.
void CScaleElements::ApplyColorMapColors(DataModel::GUIWidgets::CColorMapDrawerBase& drawer,
                                         IConstNamedAttributes const& attributes) const
{
    Graphics::CRGBColor const low =
        Containers::GetAttributeAsColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0));
    drawer.SetLowColor(low.GetRed(), low.GetGreen(), low.GetBlue());
    Graphics::CRGBColor const high =
        Containers::GetAttributeAsColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255));
    drawer.SetHighColor(high.GetRed(), high.GetGreen(), high.GetBlue());
    drawer.SetAntiAlias(!AttributeEquals(attributes, "anti_alias", "false"));
}
}
