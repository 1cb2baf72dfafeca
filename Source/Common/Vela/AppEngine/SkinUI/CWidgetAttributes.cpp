/*
 * Turns the text attributes of a skin element into calls on a widget, viewer or control, then
 * publishes the live state under the element's "id". Settings are applied before the publication
 * that depends on them, because some descriptions take their current value from the object just
 * configured. The readers for surfaces, curves, meters and controls build on one viewer reader,
 * lengthening the name prefix for each axis, while native and light widgets share the look, state
 * and publication steps. A refused publication is reported in the result but does not undo the
 * settings. The only state held is the borrowed handler, which gives access to the model factory
 * and the skin data.
 */
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ParamAttributeDecoders.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/Controls/ICurveViewer.h"
#include "Vela/DataModel/Controls/ISurfaceViewer.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CCursor.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamControl;
using DataModel::Controls::IParamViewer;
using DataModel::Controls::IParamViewerConfig;
using DataModel::Objects::kParamTypeBoolean;
using DataModel::Objects::kParamTypeInteger;
using DataModel::Objects::kParamTypeReal;

// These go to SetDrawBufferMode as plain integers, so the numbers must stay the ones the widget
// understands.
int constexpr kOffscreenNone = 0;
int constexpr kOffscreenCard = 1;
int constexpr kOffscreenBuffered = 2;
// Redraws of a skin refreshed at high priority are posted at once.
int constexpr kDeferredRedrawPriority = 1;

// A publisher is bound to the attributes of one element, so each method makes its own from the
// model and references of the handler's factory.
CPropertyPublisher MakeWidgetPublisher(CSkinUIElementsHandler& handler, IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = handler.GetModelFactory();
    return CPropertyPublisher(factory.GetModel(), factory.GetReferences(), attributes);
}

// Describes an on/off property with 0 for off and 1 for on. The texts follow that order, separated
// by a semicolon: "up;down" pairs 0 with "up" and 1 with "down".
CPropertyDescription Switch(char const* texts, double current)
{
    return {nullptr, kParamTypeBoolean, 0.0, 1.0, texts, nullptr, current};
}

int ReadOffscreenMode(IConstNamedAttributes const& attributes)
{
    // An absent or unknown "offscreen_type" keeps this mode.
    int mode = kOffscreenBuffered;
    if (Containers::AttributeEquals(attributes, "offscreen_type", "card"))
        mode = kOffscreenCard;
    else if (Containers::AttributeEquals(attributes, "offscreen_type", "none"))
        mode = kOffscreenNone;
    // Runs after the type so that it wins: "offscreen_type" "card" with "buffered" "false" ends as
    // none. "true" only keeps the mode chosen above, so it does not bring buffering back after
    // "none". An empty value is present but not "true", and so also gives none.
    for (char const* const name : {"anti_flicker", "buffered"})
        if (attributes.GetValue(name) != nullptr && !Containers::AttributeEquals(attributes, name, "true"))
            mode = kOffscreenNone;
    return mode;
}
}

CWidgetAttributes::CWidgetAttributes(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

bool CWidgetAttributes::ParseParamViewerSettings(IParamViewerConfig& settings, IConstNamedAttributes const& attributes,
                                                 char const* prefix)
{
    // With the prefix "x_", the zoom is read from "x_zoom". The returned string is a temporary
    // that dies at the end of the statement using it, so its c_str() must not be kept in a
    // variable.
    auto const name = [prefix](char const* attribute) { return Prefixed(prefix, attribute); };
    // An absent attribute and an explicit -1 look the same here: both leave the count that the
    // viewer already has.
    int const positions = Containers::GetAttributeAsInt(attributes, name("positions_count").c_str(), -1);
    if (positions != -1)
        settings.SetStepsCount(positions);
    settings.SetResponse(ParseParamResponse(attributes, name("response_curve").c_str()));
    // A refusal here is remembered, but the remaining settings are still applied and the
    // publications still tried.
    bool ok = m_Handler->GetModelFactory().ExposeReverse(settings, attributes, prefix);
    settings.SetZoom(Containers::GetAttributeAsDouble(attributes, name("zoom").c_str(), 1.0));
    settings.SetZoomOffset(Containers::GetAttributeAsDouble(attributes, name("offset").c_str(), 0.0));
    settings.SetZoomQuantized(Containers::AttributeEquals(attributes, name("enable_positions_zoom").c_str(), "true"));
    settings.SetZoomQuantizationBase(
        Containers::GetAttributeAsInt(attributes, name("positions_zoom_base_factor").c_str(), 1));
    settings.SetMaxQuantizedZoom(Containers::GetAttributeAsInt(attributes, name("max_positions_zoom").c_str(), -1));
    settings.SetLogarithmic(Containers::AttributeEquals(attributes, name("scale").c_str(), "log"));
    settings.SetUsePositionMapper(
        !Containers::AttributeEquals(attributes, name("use_parameter_curve").c_str(), "false"));

    // Without an "id" there is no name to publish under, so the result is that of the reverse step
    // alone.
    CPropertyPublisher const publisher = MakeWidgetPublisher(*m_Handler, attributes);
    if (!publisher.HasIdentifier())
        return ok;
    // A written count goes to the configuration unclamped: -1 is continuous, counts from 2 are
    // positions, so the range holds them all.
    CPropertyDescription const positionsCount{
        nullptr, kParamTypeInteger, -1.0, INT_MAX, nullptr, nullptr, settings.GetZoomedStepsCount()};
    // The &= operator does not short-circuit, so a refused count does not keep the zoom and the
    // offset from being published.
    ok &= publisher.Publish<TPublishedProperty<IParamViewerConfig, int>>(
        name("positions_count").c_str(), positionsCount, &settings, &IParamViewerConfig::GetStepsCount,
        &IParamViewerConfig::SetStepsCount);
    // Limits the published property only: the "zoom" attribute was passed to the viewer above as
    // it was read, without this bound.
    double const maxZoom = Containers::GetAttributeAsDouble(attributes, name("max_zoom").c_str(), 10.0);
    // The two null arguments stand where PublishControlValue passes its gesture functions: zoom
    // and offset are written without a gesture. Their change events are handed over as well, which
    // the count above does without.
    ok &= publisher.Publish<TPublishedProperty<IParamViewerConfig, double>>(
        name("zoom").c_str(), {nullptr, kParamTypeReal, 1.0, maxZoom, nullptr, nullptr, std::nullopt}, &settings,
        &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom, nullptr, nullptr,
        &settings.GetZoomChangedEventProvider());
    ok &= publisher.Publish<TPublishedProperty<IParamViewerConfig, double>>(
        name("offset").c_str(), {nullptr, kParamTypeReal, 0.0, 1.0, nullptr, nullptr, std::nullopt}, &settings,
        &IParamViewerConfig::GetZoomOffset, &IParamViewerConfig::SetZoomOffset, nullptr, nullptr,
        &settings.GetZoomOffsetChangedEventProvider());
    return ok;
}

bool CWidgetAttributes::ParseXYZParamViewerSettings(DataModel::Controls::ISurfaceViewer& viewer,
                                                    IConstNamedAttributes const& attributes, char const* prefix)
{
    // Each result gets its own variable because a single && chain of calls would leave the later
    // axes without settings after a refusal. Prefixes add up: "a." makes the x axis read
    // "a.x_zoom", and a null prefix makes it read "x_zoom".
    bool const x = ParseParamViewerSettings(viewer.GetXAxisConfig(), attributes, Prefixed(prefix, "x_").c_str());
    bool const y = ParseParamViewerSettings(viewer.GetYAxisConfig(), attributes, Prefixed(prefix, "y_").c_str());
    bool const z = ParseParamViewerSettings(viewer.GetZAxisConfig(), attributes, Prefixed(prefix, "z_").c_str());
    return x && y && z;
}

bool CWidgetAttributes::ParseCurveViewerSettings(DataModel::Controls::ICurveViewer& viewer,
                                                 IConstNamedAttributes const& attributes, char const* prefix)
{
    using DataModel::Controls::ICurveViewer;
    // As for the surface axes, both calls run before their results are combined.
    bool const x = ParseParamViewerSettings(viewer.GetXAxisConfig(), attributes, Prefixed(prefix, "x_").c_str());
    bool const y = ParseParamViewerSettings(viewer.GetYAxisConfig(), attributes, Prefixed(prefix, "y_").c_str());
    // Must come before the publication, whose description takes its current value from IsVertical.
    // Curves with different prefixes in one element share this attribute, yet each publishes its
    // orientation under its own name.
    viewer.SetVertical(Containers::AttributeEquals(attributes, "orientation", "vertical"));
    bool const orientation =
        MakeWidgetPublisher(*m_Handler, attributes)
            .Publish<TPublishedProperty<ICurveViewer, bool>>(
                Prefixed(prefix, "orientation").c_str(), Switch("horizontal;vertical", viewer.IsVertical() ? 1.0 : 0.0),
                &viewer, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical);
    return x && y && orientation;
}

bool CWidgetAttributes::ParseMeterSettings(IParamViewer& viewer, IConstNamedAttributes const& attributes)
{
    bool const settings = ParseParamViewerSettings(viewer, attributes, nullptr);
    // The const property is given a getter and events but no setter, so the position can be
    // followed but not written through it.
    bool const value = MakeWidgetPublisher(*m_Handler, attributes)
                           .Publish<TConstPublishedProperty<IParamViewer, double>>(
                               "value", {nullptr, kParamTypeReal, 0.0, 1.0, nullptr, nullptr, std::nullopt}, &viewer,
                               &IParamViewer::GetPosition, &viewer.GetPositionChangedEventProvider(),
                               &viewer.GetBeginCaptureEventProvider(), &viewer.GetEndCaptureEventProvider());
    return settings && value;
}

bool CWidgetAttributes::ParseParamControlSettings(CParamControl& control, IConstNamedAttributes const& attributes,
                                                  char const* prefix)
{
    bool const settings = ParseParamViewerSettings(control, attributes, prefix);
    control.SetFineModeFactor(Containers::GetAttributeAsInt(attributes, Prefixed(prefix, "fine_ratio").c_str(), 10));
    bool const value = PublishControlValue(control, attributes, prefix);
    // Done whatever the publications answered, so the control's gestures count as edits even when
    // its value was refused.
    m_Handler->GetSkinData().AddCaptureSource(control);
    return settings && value;
}

bool CWidgetAttributes::PublishControlValue(CParamControl& control, IConstNamedAttributes const& attributes,
                                            char const* prefix)
{
    // Writes go through the control's own SetPosition and gestures through its BeginCapture and
    // EndCapture, so the control's rules hold for them too. The three events cover the other
    // direction, when the control itself moves or is grabbed.
    return MakeWidgetPublisher(*m_Handler, attributes)
        .Publish<TPublishedProperty<CParamControl, double>>(
            Prefixed(prefix, "value").c_str(), {nullptr, kParamTypeInteger, 0.0, 1.0, nullptr, nullptr, std::nullopt},
            &control, &CParamControl::GetPosition, &CParamControl::SetPosition, &CParamControl::BeginCapture,
            &CParamControl::EndCapture, &control.GetPositionChangedEventProvider(),
            &control.GetBeginCaptureEventProvider(), &control.GetEndCaptureEventProvider());
}

bool CWidgetAttributes::PublishPushedState(DataModel::GUIWidgets::CPushableWidgetState& state,
                                           IConstNamedAttributes const& attributes)
{
    using DataModel::GUIWidgets::CPushableWidgetState;
    // Switch leaves the label null, so it is filled in afterwards. The current value is the state
    // at this moment; later changes are announced by the event passed below.
    CPropertyDescription description = Switch("up;down", state.IsPushed() ? 1.0 : 0.0);
    description.label = "Pushed";
    return MakeWidgetPublisher(*m_Handler, attributes)
        .Publish<TConstPublishedProperty<CPushableWidgetState, bool>>(
            "pushed", description, &state, &CPushableWidgetState::IsPushed, &state.GetValueChangedEventProvider());
}

bool CWidgetAttributes::ParseWidgetAttributes(GUI::IWidget& widget, IConstNamedAttributes const& attributes)
{
    ApplyLook(widget, attributes);
    widget.SetDrawBufferMode(ReadOffscreenMode(attributes));
    // Only ever switched on here: a priority of 2 defers redraws, while 1 or less leaves the
    // widget's own setting as it is.
    if (m_Handler->GetSkinData().GetRefreshPriority() > kDeferredRedrawPriority)
        widget.SetDeferredRedraw(true);
    ApplyState(widget, attributes);
    return PublishWidgetState(widget, attributes);
}

bool CWidgetAttributes::ParseLightWidgetAttributes(GUI::ILightWidget& widget, IConstNamedAttributes const& attributes)
{
    ApplyLook(widget, attributes);
    ApplyState(widget, attributes);
    // The presence of "buffered" decides which name is read, not its value: "buffered" "false"
    // with "anti_flicker" "true" leaves caching untouched.
    char const* const buffer = attributes.GetValue("buffered") != nullptr ? "buffered" : "anti_flicker";
    if (Containers::AttributeEquals(attributes, buffer, "true"))
        widget.SetLayerCaching(true);
    return PublishWidgetState(widget, attributes);
}

bool CWidgetAttributes::ReadOpacity(IConstNamedAttributes const& attributes, char const* name, double& opacity)
{
    char const* const text = attributes.GetValue(name);
    if (text == nullptr || *text == '\0')
        return false;
    double value = 0.0;
    // The sign may stand anywhere in the text. "50%" gives 0.5 and "150%" gives 1.5, clamped to 1
    // below; "0.5" stays 0.5, but "50" without the sign is a fraction and is clamped to 1.
    if (std::strchr(text, '%') != nullptr)
        value = Containers::GetAttributeAsDouble(attributes, name, 100.0) / 100.0;
    else
        value = Containers::GetAttributeAsDouble(attributes, name, 1.0);
    opacity = std::clamp(value, 0.0, 1.0);
    return true;
}

int CWidgetAttributes::ReadResetModifierKey(IConstNamedAttributes const& attributes)
{
    return Containers::AttributeEquals(attributes, "reset_modifier_key", "ctrl") ? GUI::OSXGUIUtils::kModifierControl
                                                                                 : GUI::OSXGUIUtils::kModifierOption;
}

void CWidgetAttributes::ApplyLook(GUI::IWidgetBase& widget, IConstNamedAttributes const& attributes)
{
    // The cursor is owned by this statement and destroyed at its end, so the pointer passed on is
    // valid only during the call.
    if (std::unique_ptr<GUI::CCursor> const cursor = m_Handler->ParseCursor(attributes))
        widget.SetCursor(cursor.get());
    // An absent attribute leaves the visibility alone; any text but "false", even an empty one,
    // shows the widget.
    if (attributes.GetValue("visible") != nullptr)
        widget.Show(!Containers::AttributeEquals(attributes, "visible", "false"));
    if (attributes.GetValue("auto_focus") != nullptr)
        widget.SetFocusOnHover(!Containers::AttributeEquals(attributes, "auto_focus", "false"));
}

void CWidgetAttributes::ApplyState(GUI::IWidgetBase& widget, IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().ExposeEnable(widget, attributes, nullptr);
    double opacity = 1.0;
    // Without a value SetAlpha is not called, so the widget keeps the alpha it had rather than
    // being reset to 1.
    if (ReadOpacity(attributes, "opacity", opacity))
        widget.SetAlpha(static_cast<float>(opacity));
}

bool CWidgetAttributes::PublishWidgetState(GUI::IWidgetBase& widget, IConstNamedAttributes const& attributes)
{
    using GUI::IObject;
    using GUI::IWidgetBase;
    CPropertyPublisher const publisher = MakeWidgetPublisher(*m_Handler, attributes);
    // Here && is wanted: the first refusal ends the chain, and what was published before it stays
    // published. Hovering has no setter, while focus and opacity can be written through their
    // properties.
    return publisher.Publish<TConstPublishedProperty<IWidgetBase, bool>>(
               "mouse_over", Switch(nullptr, 0.0), &widget, &IWidgetBase::IsMouseOver, &widget.GetHoverEvent()) &&
           publisher.Publish<TPublishedProperty<IObject, bool>>("focus", Switch(nullptr, 0.0), &widget,
                                                                &IObject::HasFocus, &IObject::SetFocus, nullptr,
                                                                nullptr, &widget.GetFocusEvent()) &&
           publisher.Publish<TPublishedProperty<IObject, float>>(
               "opacity", {nullptr, kParamTypeReal, 0.0, 1.0, nullptr, nullptr, std::nullopt}, &widget,
               &IObject::GetAlpha, &IObject::SetAlpha, nullptr, nullptr, &widget.GetAlphaChangedEvent());
}
}
