/*
 * Builds the picture-based knob, slider and meters of a skin, each showing one parameter. The
 * pre-parse phase reports the element's "param_id" to the model factory; the build phase creates
 * the widget on a placeholder parameter, connects it, applies settings, loads one picture per
 * widget state and attaches the widget. Pictures come before sizes, since the drawers are fitted
 * to what was loaded and the final size is read from the graphics just before the widget is moved
 * away. Slider and linear meter share the helpers for pictures, margins and size, and differ in
 * how many states they load.
 */
#include "Vela/AppEngine/SkinUI/CKnobSliderMeterElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Vela/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include <cstddef>
#include <iterator>
#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CGUIImageParamMeter;
using DataModel::GUIWidgets::CSkinLinearParamSlider;

char const* const kKnobTag = "IMAGE_PARAM_KNOB";
char const* const kSliderTag = "IMAGE_PARAM_SLIDER";
char const* const kLinearMeterTag = "IMAGE_PARAM_LINEAR_METER";
char const* const kMeterTag = "IMAGE_PARAM_METER";
// Drives the close handlers and the pre-parse registration, so a new tag must be listed here as
// well as given its open handler.
char const* const kTags[] = {kKnobTag, kSliderTag, kLinearMeterTag, kMeterTag};

// How the knob is turned: "pixel_range", "reset_modifier_key" and "orientation".
void ApplyKnobInput(CGUIImageParamKnob& knob, Containers::IConstNamedAttributes const& attributes)
{
    // Here -1 stands for "not given": the knob then keeps the pixel range it was built with, and
    // writing -1 in the skin has the same effect.
    int const pixelRange = Containers::GetAttributeAsInt(attributes, "pixel_range", -1);
    if (pixelRange != -1)
        knob.SetPixelRange(pixelRange);
    knob.GetMouseControl().SetResetModifierKey(CWidgetAttributes::ReadResetModifierKey(attributes));
    knob.SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
}

// Anything but "horizontal", a missing attribute included, means vertical.
bool IsHorizontal(Containers::IConstNamedAttributes const& attributes)
{
    return AttributeEquals(attributes, "orientation", "horizontal");
}

// A state's picture: its suffix after the picture's name, none for the plain picture.
struct CStatePicture
{
    // The number under which the picture is filed in the catalog; it is not the entry's position
    // in the table below.
    int state;
    // Null means that no part is added to the name, so LoadPictures has to test it before
    // appending.
    char const* suffix;
};

// The slider's pictures by widget state; the meters' by inactive state are the first two.
CStatePicture const kLinearPictures[] = {
    {1, nullptr},
    {0, "_disabled"},
    {3, "_hover"},
    {2, "_focus"},
};
// The meters read the head of the table, so the plain and "_disabled" entries must stay first.
// With a count of 2 the loop files states 1 and 0 and stops before "_hover" and "_focus".
std::size_t const kLinearMeterPictureCount = 2;

// The pictures of the first states into the catalog, each named by the name parts and then
// its state's suffix.
template <class Pictures>
void LoadPictures(CSkinUIElementsHandler& handler, Pictures& pictures,
                  Containers::IConstNamedAttributes const& attributes, CSkinFiles::CNameParts const& name,
                  std::size_t states)
{
    // The count must not exceed the four entries of kLinearPictures, which is indexed without a
    // check; the callers pass the table's size or the meters' 2.
    for (std::size_t index = 0; index < states; ++index)
    {
        // Room for the suffix from the start: one allocation, and GCC 12's optimiser no longer
        // takes the growth of a copied one-part name for a write past its end.
        CSkinFiles::CNameParts parts;
        parts.reserve(name.size() + 1);
        // Each round starts again from the caller's name, so the suffix of one state does not
        // carry over into the next.
        parts.assign(name.begin(), name.end());
        // For the name {"image", "_selected"}, index 0 keeps the two parts and files state 1,
        // while index 2 appends "_hover" and files state 3.
        if (kLinearPictures[index].suffix != nullptr)
            parts.push_back(kLinearPictures[index].suffix);
        handler.SetStateImage(pictures, attributes, parts, kLinearPictures[index].state);
    }
}

// The course, its selected course and the thumb of the first states, then the drawers fitted
// to them.
template <class Graphics>
void LoadLinearPictures(CSkinUIElementsHandler& handler, Graphics& graphics,
                        Containers::IConstNamedAttributes const& attributes, std::size_t states)
{
    // The course has two catalogs, plain and selected, and the thumb one, so a slider with four
    // states asks for twelve pictures and a linear meter with two asks for six.
    LoadPictures(handler, graphics.GetCourseDrawer().GetBackgroundImages(), attributes, {"image"}, states);
    LoadPictures(handler, graphics.GetCourseDrawer().GetSelectedImages(), attributes, {"image", "_selected"}, states);
    LoadPictures(handler, graphics.GetThumbDrawer().GetCatalog(), attributes, {"thumb_image"}, states);
    // Fitting waits until the pictures are requested, because it takes the size from them; called
    // earlier it would have none of these to measure.
    graphics.GetCourseDrawer().FitSizeToImages();
    graphics.GetThumbDrawer().FitSizeToImages();
}

// "margin_before" and "margin_after" of the course.
void ApplyMargins(DataModel::GUIWidgets::CMultiBitmapLinearDrawer& course,
                  Containers::IConstNamedAttributes const& attributes)
{
    course.SetMarginBefore(Containers::GetAttributeAsInt(attributes, "margin_before", 0));
    course.SetMarginAfter(Containers::GetAttributeAsInt(attributes, "margin_after", 0));
}

// The natural size, then "width" and "height" over it; -1, or nothing, keeps a dimension.
template <class Graphics>
void ApplyLinearSize(Graphics& graphics, Containers::IConstNamedAttributes const& attributes)
{
    // Must follow LoadLinearPictures, whose fitted drawers are the basis of the natural size.
    graphics.SetSize(graphics.ComputeSize());
    int const width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int const height = Containers::GetAttributeAsInt(attributes, "height", -1);
    // With neither dimension given the natural size stands as set above.
    if (width == -1 && height == -1)
        return;
    // Read back so that one given dimension leaves the other alone: a natural size of 20 by 100
    // with "width" 30 and no "height" becomes 30 by 100.
    Core::C2DSize const current = graphics.GetSize();
    graphics.SetSize(
        Core::C2DSize(width == -1 ? current.GetWidth() : width, height == -1 ? current.GetHeight() : height));
}
}

CKnobSliderMeterElements::CKnobSliderMeterElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

// Opening is handled by this object and closing by the elements handler, so both must stay alive
// while the parser can call them.
void CKnobSliderMeterElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kKnobTag, &CKnobSliderMeterElements::OpenImageParamKnob, *this);
    AddElementHandler(parser, kSliderTag, &CKnobSliderMeterElements::OpenImageParamSlider, *this);
    AddElementHandler(parser, kLinearMeterTag, &CKnobSliderMeterElements::OpenImageParamLinearMeter, *this);
    AddElementHandler(parser, kMeterTag, &CKnobSliderMeterElements::OpenImageParamMeter, *this);
    for (char const* tag : kTags)
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

// One handler is enough for the four tags because each of them names its parameter by the same
// "param_id".
void CKnobSliderMeterElements::RegisterPreParseHandlers()
{
    for (char const* tag : kTags)
        AddElementHandler(m_Handler->GetParser(), tag, &CKnobSliderMeterElements::DeclareParamReference, *this);
}

// The outcomes of the settings, the pushed state and the placement are collected separately, so a
// failure in one does not keep the others from running.
bool CKnobSliderMeterElements::OpenImageParamKnob(Containers::IConstNamedAttributes const& attributes)
{
    // Pushed before the early steps that could depend on the element's style, in the same place as
    // in the other open methods.
    m_Handler->PushTextStyle(attributes);
    auto knob = std::make_unique<CGUIImageParamKnob>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    m_Handler->ConnectParam(knob->GetControl(), attributes, nullptr);
    // The frame count, and the orientation set below, are in place before the pictures load; the
    // size is taken after all three.
    knob->GetGraphics().SetImagesCount(Containers::GetAttributeAsInt(attributes, "images_count", 2));
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(knob->GetControl(), attributes, nullptr);
    ApplyKnobInput(*knob, attributes);
    // Frames one under the other unless told otherwise.
    knob->GetGraphics().SetImageOrientation(AttributeEquals(attributes, "image_orientation", "horizontal") ? 0 : 1);
    m_Handler->LoadStateImages(knob->GetGraphics(), attributes);
    bool const pushed = common.PublishPushedState(knob->GetPushableState(), attributes);
    // Copied out before the attaching call, since the knob pointer is empty once it has been moved
    // and could not be asked for its size.
    Core::C2DSize const size = knob->GetGraphics().GetSize();
    // The first flag is true for the knob and the slider, which control their parameter, and false
    // for the two meters, which only show it.
    bool const placed = m_Handler->AttachLightWidget(std::move(knob), attributes, true, size, false, false, true);
    return settings && pushed && placed;
}

// Follows the knob's course but sizes itself from the drawers and the "width" and "height"
// attributes, and reads the positions of course and thumb as well.
bool CKnobSliderMeterElements::OpenImageParamSlider(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto slider = std::make_unique<CSkinLinearParamSlider>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    m_Handler->ConnectParam(slider->GetControl(), attributes, nullptr);
    // Continuous unless the skin counts positions.
    slider->GetControl().SetStepsCount(Containers::GetAttributeAsInt(attributes, "positions_count", -1));
    slider->SetHorizontal(IsHorizontal(attributes));
    slider->GetMouseControl().SetResetModifierKey(CWidgetAttributes::ReadResetModifierKey(attributes));
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(slider->GetControl(), attributes, nullptr);
    DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& graphics = slider->GetGraphics();
    ApplyMargins(graphics.GetCourseDrawer(), attributes);
    // A coordinate that is missing is passed on as -1, separately for each direction, so a skin
    // may give "h_center" without "v_center".
    graphics.SetCenter(Core::C2DPoint(Containers::GetAttributeAsInt(attributes, "h_center", -1),
                                      Containers::GetAttributeAsInt(attributes, "v_center", -1)));
    graphics.SetThumbCenter(Core::C2DPoint(Containers::GetAttributeAsInt(attributes, "thumb_h_center", -1),
                                           Containers::GetAttributeAsInt(attributes, "thumb_v_center", -1)));
    // Takes the whole table, so the slider has pictures for hover and focus besides the two states
    // that the meters load.
    LoadLinearPictures(*m_Handler, graphics, attributes, std::size(kLinearPictures));
    ApplyLinearSize(graphics, attributes);
    int const pixelRange = Containers::GetAttributeAsInt(attributes, "pixel_range", -1);
    // As with the knob, -1 leaves the slider's own range untouched.
    if (pixelRange != -1)
        slider->SetPixelRange(pixelRange);
    bool const pushed = common.PublishPushedState(slider->GetPushableState(), attributes);
    // Read after ApplyLinearSize, so an explicit "width" or "height" is already part of the size
    // handed over with the widget.
    Core::C2DSize const size = graphics.GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(slider), attributes, true, size, false, false, true);
    return settings && pushed && placed;
}

// The display counterpart of the slider: it uses the same picture, margin and size helpers, but
// connects a viewer instead of a control and therefore has no pushed state to publish.
bool CKnobSliderMeterElements::OpenImageParamLinearMeter(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    // The placeholder is taken as a CConstParam, the read-only view of a parameter, which is what
    // a meter needs.
    ModelObjects::CConstParam& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderParam();
    auto meter = std::make_unique<CGUIImageParamLinearMeter>(placeholder);
    m_Handler->ConnectConstParam(meter->GetViewer(), attributes);
    DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics& graphics = meter->GetGraphics();
    // The orientation is set on the course drawer here, before the pictures load and the natural
    // size is computed.
    graphics.GetCourseDrawer().SetHorizontal(IsHorizontal(attributes));
    bool const viewer = m_Handler->GetWidgetAttributes().ParseMeterSettings(meter->GetViewer(), attributes);
    ApplyMargins(graphics.GetCourseDrawer(), attributes);
    LoadLinearPictures(*m_Handler, graphics, attributes, kLinearMeterPictureCount);
    ApplyLinearSize(graphics, attributes);
    Core::C2DSize const size = graphics.GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(meter), attributes, false, size, false, false, true);
    return viewer && placed;
}

// Shows its parameter through a set of frames like the knob, but loads pictures by the state table
// and, like the linear meter, connects a viewer.
bool CKnobSliderMeterElements::OpenImageParamMeter(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    ModelObjects::CConstParam& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderParam();
    auto meter = std::make_unique<CGUIImageParamMeter>(placeholder);
    m_Handler->ConnectConstParam(meter->GetViewer(), attributes);
    DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics = meter->GetGraphics();
    graphics.SetImagesCount(Containers::GetAttributeAsInt(attributes, "images_count", 2));
    // The same coding as for the knob: 0 for "horizontal", 1 for anything else or nothing.
    graphics.SetImageOrientation(AttributeEquals(attributes, "image_orientation", "horizontal") ? 0 : 1);
    bool const viewer = m_Handler->GetWidgetAttributes().ParseMeterSettings(meter->GetViewer(), attributes);
    // The graphics object is itself the catalog here, where the slider and linear meter pass the
    // catalogs of their drawers. It files "image" as state 1 and "image" with "_disabled" as state
    // 0.
    LoadPictures(*m_Handler, graphics, attributes, {"image"}, kLinearMeterPictureCount);
    // Has to come after the loading and before the size is read; ApplyLinearSize is not involved,
    // so the size read next is the fitted one.
    graphics.FitSizeToImages();
    Core::C2DSize const size = graphics.GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(meter), attributes, false, size, false, false, true);
    return viewer && placed;
}

// Returns true whatever the attributes hold, so an element without the id does not fail in this
// phase.
bool CKnobSliderMeterElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}
