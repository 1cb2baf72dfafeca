/*
 * Turns four skin tags into multi-axis parameter controls. The pre-parse handlers record which
 * parameters the elements refer to; the build handlers then create a widget on the model's
 * placeholder parameter, queue a binding for each axis that names a parameter, apply the settings
 * and hand the widget to the elements handler. Failures are gathered in flags instead of ending
 * the function, so a bad attribute does not keep the widget out of the layout. Placement comes
 * last because it gives the widget away. The elements handler is the only state kept between
 * calls.
 */
#include "Vela/AppEngine/SkinUI/CPadElements.h"

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Vela/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/Graphics/I2DGraphics.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamControl;
using DataModel::GUIWidgets::CGUIImageParamJoystick;
using DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using DataModel::GUIWidgets::CGUIXYZoomSelector;
using DataModel::GUIWidgets::CParamScratchPad;

char const* const kXYPadTag = "XY_PARAM_PAD";
char const* const kZoomSelectTag = "XY_ZOOM_SELECT_PAD";
char const* const kJoystickTag = "XYZ_IMAGE_PARAM_JOYSTICK";
char const* const kScratchPadTag = "XYZ_PARAM_SCRATCH_PAD";
char const* const kTags[] = {kXYPadTag, kZoomSelectTag, kJoystickTag, kScratchPadTag};
// The order must match the controls array in OpenXYZoomSelectPad, since both are walked with one
// index. ParseAxesSettings makes the compiler check that the lengths agree, but swapping two
// entries would quietly bind a parameter to the wrong axis.
char const* const kZoomSelectPrefixes[] = {"x_", "y_", "x_zoom_", "y_zoom_", "x_offset_", "y_offset_"};
char const* const kXYZPrefixes[] = {"x_", "y_", "z_"};

// Tests presence only: an attribute whose value is empty text is not null and so counts as naming
// a parameter.
bool HasParam(IConstNamedAttributes const& attributes, char const* prefix)
{
    return attributes.GetValue(Prefixed(prefix, "param_id").c_str()) != nullptr;
}

// Queues the axis's binding when the element names its parameter; whether it did.
bool BindAxis(CSkinUIElementsHandler& handler, CParamControl& control, IConstNamedAttributes const& attributes,
              char const* prefix)
{
    // The answer reports that the attribute is there, not that its parameter was found. An
    // identifier that matches nothing still counts as bound for the callers, which use the answer
    // for their warning and, in the joystick, to enable the axis.
    if (!HasParam(attributes, prefix))
        return false;
    handler.ConnectParam(control, attributes, prefix);
    return true;
}

// Each axis's parameter control settings with its prefix, bound or not; false when one failed.
template <std::size_t Axes>
bool ParseAxesSettings(CWidgetAttributes& common, CParamControl* const (&controls)[Axes],
                       char const* const (&prefixes)[Axes], IConstNamedAttributes const& attributes)
{
    bool settings = true;
    // The parse call stands left of the && so that it runs for each axis even after a failure. If
    // x fails, settings is false, y and z are still parsed, and the result stays false.
    for (std::size_t axis = 0; axis < Axes; ++axis)
        settings = common.ParseParamControlSettings(*controls[axis], attributes, prefixes[axis]) && settings;
    return settings;
}

// What the joystick and the scratch pad take after their axes: without "z_param_id" the z axis
// switch of the mouse and keyboard controls is off (SetZEnabled in the builder's terms,
// SetZParamEnabled on the widget), then the reset key. Pad: either widget.
template <class Pad>
void ApplyXYZInput(Pad& pad, IConstNamedAttributes const& attributes)
{
    // The switch is only ever turned off here; with a z parameter the widget keeps the setting it
    // was constructed with.
    if (!HasParam(attributes, "z_"))
        pad.SetZParamEnabled(false);
    pad.GetMouseControl().SetResetModifierKey(CWidgetAttributes::ReadResetModifierKey(attributes));
}

// The joystick's thumb catalog seen with the picture setters that the handler's state
// pictures use.
class CJoystickThumbs
{
public:
    // Keeps a plain pointer to graphics that the joystick owns, so the adapter may be used only
    // while the joystick exists.
    explicit CJoystickThumbs(DataModel::GUIWidgets::CImageJoystickGraphics& graphics)
        : m_Graphics(&graphics)
    {
    }
    // This method and SetAlphaImage carry the names and argument order the handler's picture code
    // calls, and forward to the thumb setters unchanged. Renaming either would break that match.
    void SetImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask)
    {
        m_Graphics->SetThumbImage(state, image, mask);
    }
    void SetAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                       unsigned char opacity)
    {
        m_Graphics->SetThumbAlphaImage(state, image, mask, opacity);
    }

private:
    DataModel::GUIWidgets::CImageJoystickGraphics* m_Graphics;
};

// A thumb picture's suffix after "thumb_image" and the pushable state it shows.
struct CThumbPicture
{
    // Passed on unchanged as the state argument of the thumb setters, so it has to be the number
    // the joystick's graphics use for that picture.
    int state;
    // Null for the picture whose attribute is plain "thumb_image"; the loop in the joystick's
    // handler then adds no second name part.
    char const* suffix;
};
// The entry {3, "_hover"}, for example, yields the name parts "thumb_image" and "_hover" and fills
// state 3. The numbers do not follow the order of the list.
CThumbPicture const kThumbPictures[] = {
    {1, nullptr}, {0, "_disabled"}, {3, "_hover"}, {2, "_focus"}, {4, "_pushed"},
};

// One axis's pixel range of the scratch pad.
struct CPixelRangeAxis
{
    char const* prefix;
    // Setter and getter are held as member pointers so that one loop can both apply and publish
    // the range of each axis. The two of one entry must belong to the same axis, or the published
    // property would read one range and write another.
    void (CParamScratchPad::*setter)(int);
    int (CParamScratchPad::*getter)() const;
};
CPixelRangeAxis const kPixelRangeAxes[] = {
    {"x_", &CParamScratchPad::SetXPixelRange, &CParamScratchPad::GetXPixelRange},
    {"y_", &CParamScratchPad::SetYPixelRange, &CParamScratchPad::GetYPixelRange},
    {"z_", &CParamScratchPad::SetZPixelRange, &CParamScratchPad::GetZPixelRange},
};
}

CPadElements::CPadElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

// Opening calls come to this object, while closing calls go straight to the elements handler. The
// parser is given references to both, so both must exist for as long as it can still deliver
// elements.
void CPadElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kXYPadTag, &CPadElements::OpenXYParamPad, *this);
    AddElementHandler(parser, kZoomSelectTag, &CPadElements::OpenXYZoomSelectPad, *this);
    AddElementHandler(parser, kJoystickTag, &CPadElements::OpenXYZImageParamJoystick, *this);
    AddElementHandler(parser, kScratchPadTag, &CPadElements::OpenXYZParamScratchPad, *this);
    // Walks kTags, so a new pad tag has to be added to that array as well as given an open handler
    // above.
    for (char const* tag : kTags)
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

void CPadElements::RegisterPreParseHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    // The zoom selector needs its own declaration because its six prefixes go beyond x, y and z;
    // the other three tags share one.
    AddElementHandler(parser, kZoomSelectTag, &CPadElements::DeclareZoomSelectReferences, *this);
    for (char const* tag : {kScratchPadTag, kJoystickTag, kXYPadTag})
        AddElementHandler(parser, tag, &CPadElements::DeclarePadReferences, *this);
}

bool CPadElements::OpenXYParamPad(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    ModelObjects::CParam& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderParam();
    // The constructor needs a parameter for each axis, so both start on the placeholder. An axis
    // that names no parameter stays there, and a named one is switched by its queued binding.
    auto pad = std::make_unique<CGUIParamMouseCoordinates>(placeholder, placeholder);
    bool const hasX = BindAxis(*m_Handler, pad->GetXControl(), attributes, "x_");
    // Both bindings run before the test below; joining the calls with || would skip y whenever x
    // is present.
    bool const hasY = BindAxis(*m_Handler, pad->GetYControl(), attributes, "y_");
    if (!hasX && !hasY)
        WarnUnconnected("(x or y)");
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const xSettings = common.ParseParamControlSettings(pad->GetXControl(), attributes, "x_");
    bool const ySettings = common.ParseParamControlSettings(pad->GetYControl(), attributes, "y_");
    // The controls belong to the pad, and the unique_ptr is empty after this move, so everything
    // that reaches them through pad has to come before it.
    bool const placed = PlacePad(std::move(pad), attributes);
    return xSettings && ySettings && placed;
}

bool CPadElements::OpenXYZoomSelectPad(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    ModelObjects::CParam& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderParam();
    auto selector = std::make_unique<CGUIXYZoomSelector>(placeholder, placeholder, placeholder, placeholder,
                                                         placeholder, placeholder);
    // Listed in the order of kZoomSelectPrefixes: index 2, for instance, pairs the x zoom control
    // with "x_zoom_".
    CParamControl* const controls[] = {&selector->GetXControl(),       &selector->GetYControl(),
                                       &selector->GetXZoomControl(),   &selector->GetYZoomControl(),
                                       &selector->GetXOffsetControl(), &selector->GetYOffsetControl()};
    // The answers are dropped on purpose: a zoom selector with no parameters at all is accepted
    // without a warning.
    for (std::size_t axis = 0; axis < std::size(controls); ++axis)
        BindAxis(*m_Handler, *controls[axis], attributes, kZoomSelectPrefixes[axis]);
    Graphics::CRGBColor const color =
        Containers::GetAttributeAsColor(attributes, "color", Graphics::CRGBColor(255, 255, 255));
    selector->GetGraphics().GetRectangleGraphics().SetColor(color.GetRed(), color.GetGreen(), color.GetBlue());
    selector->GetMouseControl().SetResetModifierKey(CWidgetAttributes::ReadResetModifierKey(attributes));
    // Kept in a variable so that a failed setting lowers the answer but does not stop the
    // placement below.
    bool const settings =
        ParseAxesSettings(m_Handler->GetWidgetAttributes(), controls, kZoomSelectPrefixes, attributes);
    bool const placed = PlacePad(std::move(selector), attributes);
    return settings && placed;
}

bool CPadElements::OpenXYZImageParamJoystick(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    ModelObjects::CParam& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderParam();
    auto joystick = std::make_unique<CGUIImageParamJoystick>(placeholder, placeholder, placeholder);
    CParamControl* const controls[] = {&joystick->GetXControl(), &joystick->GetYControl(), &joystick->GetZControl()};
    bool enables = true;
    bool bound = false;
    for (std::size_t axis = 0; axis < std::size(controls); ++axis)
    {
        if (BindAxis(*m_Handler, *controls[axis], attributes, kXYZPrefixes[axis]))
        {
            bound = true;
            // ExposeEnable comes first in the && so that a refusal on one axis does not keep the
            // next from being published.
            enables =
                m_Handler->GetModelFactory().ExposeEnable(*controls[axis], attributes, kXYZPrefixes[axis]) && enables;
        }
        else
        {
            // This control still sits on the placeholder parameter, so it is disabled. Its
            // settings are parsed further down all the same.
            controls[axis]->SetEnabled(false);
        }
    }
    ApplyXYZInput(*joystick, attributes);
    if (!bound)
        WarnUnconnected("(x, y or z)");
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = ParseAxesSettings(common, controls, kXYZPrefixes, attributes);
    CJoystickThumbs thumbs(joystick->GetGraphics());
    // A missing picture leaves its state to the others.
    for (CThumbPicture const& picture : kThumbPictures)
    {
        CSkinFiles::CNameParts parts = {"thumb_image"};
        if (picture.suffix != nullptr)
            parts.push_back(picture.suffix);
        // The outcome of loading a picture does not enter the answer, so a skin without some thumb
        // pictures still builds its joystick.
        m_Handler->SetStateImage(thumbs, attributes, parts, picture.state);
    }
    // The widget's current margin is the default, so an absent attribute writes back the value
    // already there.
    joystick->SetHMargin(Containers::GetAttributeAsInt(attributes, "h_margin", joystick->GetHMargin()));
    joystick->SetVMargin(Containers::GetAttributeAsInt(attributes, "v_margin", joystick->GetVMargin()));
    // Has to precede PlacePad, which takes the joystick and leaves the pointer used here empty.
    bool const pushed = common.PublishPushedState(joystick->GetPushableState(), attributes);
    bool const placed = PlacePad(std::move(joystick), attributes);
    return enables && settings && pushed && placed;
}

bool CPadElements::OpenXYZParamScratchPad(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    ModelObjects::CParam& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderParam();
    auto pad = std::make_unique<CParamScratchPad>(placeholder, placeholder, placeholder);
    CParamControl* const controls[] = {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()};
    bool bound = false;
    // BindAxis stands left of the || so that it runs for each axis. The other way round, a bound x
    // would end the bindings of y and z.
    for (std::size_t axis = 0; axis < std::size(controls); ++axis)
        bound = BindAxis(*m_Handler, *controls[axis], attributes, kXYZPrefixes[axis]) || bound;
    ApplyXYZInput(*pad, attributes);
    if (!bound)
        WarnUnconnected("(x, y or z)");
    bool const settings = ParseAxesSettings(m_Handler->GetWidgetAttributes(), controls, kXYZPrefixes, attributes);
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    // One publisher serves all three ranges, since they share the model, the references and the
    // element's attributes.
    CPropertyPublisher const publisher(factory.GetModel(), factory.GetReferences(), attributes);
    bool ranges = true;
    for (CPixelRangeAxis const& axis : kPixelRangeAxes)
    {
        std::string const name = Prefixed(axis.prefix, "pixel_range");
        int const pixels = Containers::GetAttributeAsInt(attributes, name.c_str(), -1);
        // Both an absent attribute and an explicit -1 skip the setter; any other number, 0
        // included, reaches it. The raw pointer is needed because unique_ptr has no ->* operator.
        if (pixels != -1)
            (pad.get()->*axis.setter)(pixels);
        // The property is given the pad's raw address. Moving the unique_ptr into PlacePad does
        // not move the pad itself, so that address stays right after placement. Publish is called
        // before the && so that a refused range does not hold back the others.
        ranges = publisher.Publish<TPublishedProperty<CParamScratchPad, int>>(
                     name.c_str(),
                     {nullptr, DataModel::Objects::kParamTypeInteger, 0.0, INT_MAX, nullptr, nullptr, std::nullopt},
                     pad.get(), axis.getter, axis.setter) &&
                 ranges;
    }
    bool const placed = PlacePad(std::move(pad), attributes);
    return settings && ranges && placed;
}

bool CPadElements::DeclarePadReferences(IConstNamedAttributes const& attributes)
{
    // Also serves the two-axis pad, for which "z_param_id" is looked up as well.
    for (char const* const name : {"x_param_id", "y_param_id", "z_param_id"})
        m_Handler->GetModelFactory().AddReferencedId(attributes, name);
    return true;
}

bool CPadElements::DeclareZoomSelectReferences(IConstNamedAttributes const& attributes)
{
    // The string made by Prefixed lives until the end of this statement, long enough for the call
    // to read its text.
    for (char const* const prefix : kZoomSelectPrefixes)
        m_Handler->GetModelFactory().AddReferencedId(attributes, Prefixed(prefix, "param_id").c_str());
    return true;
}

// Size and automatic layout are decided separately for each dimension. Without "width", width is
// -1, the size is 0 and the automatic flag is true; with "-5" the size is also 0 but the flag is
// false; with "120" the size is 120 and the flag false.
bool CPadElements::PlacePad(std::unique_ptr<GUI::ILightWidget> widget, IConstNamedAttributes const& attributes)
{
    int const width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int const height = Containers::GetAttributeAsInt(attributes, "height", -1);
    // Only -1 leaves a dimension to the layout; a size below 0 is none, as an invisible
    // button's, so that no negative extent reaches the drawer or the cell.
    Core::C2DSize const size(std::max(width, 0), std::max(height, 0));
    // Done while the widget is still held here, as the next statement gives it to the handler.
    widget->GetDrawer()->SetSize(size);
    return m_Handler->AttachLightWidget(std::move(widget), attributes, true, size, width == -1, height == -1, true);
}

void CPadElements::WarnUnconnected(char const* axes)
{
    // The position may be null, and building a std::string from null is undefined, hence the empty
    // text in its place. The message then simply starts with the comma. The warning leaves the
    // caller's answer unchanged.
    char const* const position = m_Handler->GetParser().GetCurrentPosition();
    m_Handler->GetModelFactory().LogMessage(Core::IMessageLog::kWarning,
                                            std::string(position != nullptr ? position : "") +
                                                ", not connected to any parameter " + axes);
}
}
