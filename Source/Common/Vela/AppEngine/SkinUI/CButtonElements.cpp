/*
 * Builds the button, toggle switch and menu button widgets of a skin from their elements, each in
 * an image and an invisible form. The pre-parse handlers only declare which actions or parameters
 * the elements refer to; the build handlers then create the widgets. Each opener pushes the text
 * style, makes a widget on a placeholder action or parameter, connects the one the attributes
 * name, applies settings, and hands the widget to the shared elements handler, which also closes
 * the element. Steps go on after a failure, and the results are combined at the end.
 */
#include "Vela/AppEngine/SkinUI/CButtonElements.h"

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using DataModel::GUIWidgets::CDropDownListButtonAction;
using DataModel::GUIWidgets::CGUIImageActionButton;
using DataModel::GUIWidgets::CGUIImageParamButton;
using DataModel::GUIWidgets::CGUIImageParamDropDownList;
using DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using DataModel::GUIWidgets::CGUIInvisibleActionButton;
using DataModel::GUIWidgets::CGUIInvisibleParamButton;
using DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
using DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;

char const* const kInvisibleActionButtonTag = "INVISIBLE_ACTION_BUTTON";
char const* const kActionButtonTag = "IMAGE_ACTION_BUTTON";
char const* const kInvisibleParamButtonTag = "INVISIBLE_PARAM_BUTTON";
char const* const kParamButtonTag = "IMAGE_PARAM_BUTTON";
char const* const kInvisibleToggleSwitchTag = "INVISIBLE_PARAM_TOGGLE_SWITCH";
char const* const kToggleSwitchTag = "IMAGE_PARAM_TOGGLE_SWITCH";
char const* const kInvisibleMenuButtonTag = "INVISIBLE_PARAM_MENU_BUTTON";
char const* const kMenuButtonTag = "IMAGE_PARAM_MENU_BUTTON";
// These two lists drive the close and pre-parse registration. A new tag belongs in one of them and
// also needs its own opening line in RegisterBuildHandlers.
char const* const kActionTags[] = {kInvisibleActionButtonTag, kActionButtonTag};
// Elements bound to a parameter; their pre-parse handler declares "param_id" instead of an action.
char const* const kParamTags[] = {kInvisibleParamButtonTag, kParamButtonTag,         kInvisibleToggleSwitchTag,
                                  kToggleSwitchTag,         kInvisibleMenuButtonTag, kMenuButtonTag};

// "loop": the button's loop flag as a switch of the skin, from the flag the element gave.
template <class Button>
bool PublishLoop(CSkinUIElementsHandler& handler, Button& button, bool (Button::*get)() const,
                 Containers::IConstNamedAttributes const& attributes)
{
    // The property is published into the model the factory is filling, with the element's
    // attributes deciding how it is identified.
    CSkinModelFactory& factory = handler.GetModelFactory();
    CPropertyPublisher const publisher(factory.GetModel(), factory.GetReferences(), attributes);
    CPropertyDescription description;
    description.label = "Loop";
    description.type = DataModel::Objects::kParamTypeBoolean;
    description.max = 1.0;
    // Texts follow the values in order: 0 reads "false" and 1 reads "true", matching the default
    // below.
    description.texts = "false;true";
    // Read from the button itself, so the caller must have applied the "loop" attribute with
    // SetLoop before; otherwise the published default would be the button's initial state.
    description.fixedDefault = (button.*get)() ? 1.0 : 0.0;
    // The getter comes in as an argument because the two button classes name it differently
    // (IsLooping and GetLoop), while SetLoop is common to both.
    return publisher.Publish<TPublishedProperty<Button, bool>>("loop", description, &button, get, &Button::SetLoop);
}
}

// The handler is borrowed and used by every later call, so it must outlive this object.
CButtonElements::CButtonElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CButtonElements::RegisterBuildHandlers()
{
    // The opening handlers are bound to this object and the closing ones to the shared handler, so
    // both must stay alive while the parser can still call them.
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kInvisibleActionButtonTag, &CButtonElements::OpenInvisibleActionButton, *this);
    AddElementHandler(parser, kActionButtonTag, &CButtonElements::OpenImageActionButton, *this);
    AddElementHandler(parser, kInvisibleParamButtonTag, &CButtonElements::OpenInvisibleParamButton, *this);
    AddElementHandler(parser, kParamButtonTag, &CButtonElements::OpenImageParamButton, *this);
    AddElementHandler(parser, kInvisibleToggleSwitchTag, &CButtonElements::OpenInvisibleParamToggleSwitch, *this);
    AddElementHandler(parser, kToggleSwitchTag, &CButtonElements::OpenImageParamToggleSwitch, *this);
    AddElementHandler(parser, kInvisibleMenuButtonTag, &CButtonElements::OpenInvisibleParamMenuButton, *this);
    AddElementHandler(parser, kMenuButtonTag, &CButtonElements::OpenImageParamMenuButton, *this);
    // Closing needs nothing specific to a button, so all eight tags share CloseWidget.
    for (char const* const tag : kActionTags)
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
    for (char const* const tag : kParamTags)
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

void CButtonElements::RegisterPreParseHandlers()
{
    // Uses the same tags as the build handlers but creates no widget: this pass only collects
    // identifiers.
    CSkinParser& parser = m_Handler->GetParser();
    for (char const* const tag : kActionTags)
        AddElementHandler(parser, tag, &CButtonElements::DeclareActionReferences, *this);
    for (char const* const tag : kParamTags)
        AddElementHandler(parser, tag, &CButtonElements::DeclareParamReference, *this);
}

bool CButtonElements::OpenInvisibleActionButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    // The constructor wants an action, so the model's placeholder fills the place until
    // ConnectAction looks at the attributes.
    auto button =
        std::make_unique<CGUIInvisibleActionButton>(m_Handler->GetSkinData().GetModel().GetPlaceholderAction());
    // Taken before the move below, which leaves the unique_ptr empty; the later steps reach the
    // widget through this reference.
    CGUIInvisibleActionButton& built = *button;
    m_Handler->ConnectAction(built.GetControl(), attributes);
    // Each result is kept in its own variable. Chained with && the steps would stop at the first
    // failure and the widget might never be attached.
    bool const pushed = m_Handler->GetWidgetAttributes().PublishPushedState(built.GetPushableState(), attributes);
    built.GetUserControl().SetExecuteOnMouseDown(AttributeEquals(attributes, "execute_on_mouse_down", "true"));
    bool const placed = AttachInvisible(std::move(button), attributes);
    // Only the two action buttons add their control as a capture source; the parameter elements
    // here have no such step.
    m_Handler->GetSkinData().AddCaptureSource(built.GetControl());
    return pushed && placed;
}

bool CButtonElements::OpenImageActionButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto button = std::make_unique<CGUIImageActionButton>(m_Handler->GetSkinData().GetModel().GetPlaceholderAction());
    CGUIImageActionButton& built = *button;
    m_Handler->ConnectAction(built.GetControl(), attributes);
    bool const images = m_Handler->LoadStateImages(built.GetGraphics(), attributes);
    bool const pushed = m_Handler->GetWidgetAttributes().PublishPushedState(built.GetPushableState(), attributes);
    built.GetUserControl().SetExecuteOnMouseDown(AttributeEquals(attributes, "execute_on_mouse_down", "true"));
    // Read after LoadStateImages, because an image button takes its size from its graphics rather
    // than from "width" and "height" as AttachInvisible does.
    Core::C2DSize const size = built.GetGraphics().GetSize();
    // The two false arguments sit where AttachInvisible reports a missing width or height. Here
    // the graphics supply both.
    bool const placed = m_Handler->AttachLightWidget(std::move(button), attributes, true, size, false, false, true);
    m_Handler->GetSkinData().AddCaptureSource(built.GetControl());
    return images && pushed && placed;
}

bool CButtonElements::OpenImageParamButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto button = std::make_unique<CGUIImageParamButton>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    CGUIImageParamButton& built = *button;
    m_Handler->ConnectParam(built.GetControl(), attributes, nullptr);
    // Without the attribute the button has two frames. Count and orientation are set before the
    // images are loaded and the size is read.
    built.GetGraphics().SetImagesCount(Containers::GetAttributeAsInt(attributes, "images_count", 2));
    // Frames one under the other unless told otherwise.
    built.GetGraphics().SetImageOrientation(AttributeEquals(attributes, "image_orientation", "horizontal") ? 0 : 1);
    // Looping is on unless the attribute says "false". This has to come before PublishLoop, which
    // takes the current flag as the default of the published switch.
    built.SetLoop(!AttributeEquals(attributes, "loop", "false"));
    built.GetUserControl().SetResetModifierKey(CWidgetAttributes::ReadResetModifierKey(attributes));
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(built.GetControl(), attributes, nullptr);
    m_Handler->LoadStateImages(built.GetGraphics(), attributes);
    bool published = true;
    // An element without an identifier publishes neither property, and "published" stays true so
    // that this does not count as a failure.
    if (HasElementIdentifier(attributes))
    {
        bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
        bool const loop = PublishLoop(*m_Handler, built, &CGUIImageParamButton::IsLooping, attributes);
        // Both publications have already run here, so a refused pushed state does not keep the
        // loop switch from being published.
        published = pushed && loop;
    }
    Core::C2DSize const size = built.GetGraphics().GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(button), attributes, true, size, false, false, true);
    return settings && published && placed;
}

bool CButtonElements::OpenInvisibleParamButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto button = std::make_unique<CGUIInvisibleParamButton>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    CGUIInvisibleParamButton& built = *button;
    m_Handler->ConnectParam(built.GetControl(), attributes, nullptr);
    // Same default as for the image button, and again set before PublishLoop reads it back through
    // GetLoop.
    built.SetLoop(!AttributeEquals(attributes, "loop", "false"));
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(built.GetControl(), attributes, nullptr);
    bool published = true;
    if (HasElementIdentifier(attributes))
    {
        bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
        bool const loop = PublishLoop(*m_Handler, built, &CGUIInvisibleParamButton::GetLoop, attributes);
        published = pushed && loop;
    }
    // The widget is attached even when settings or publishing failed; false then tells of the
    // failure but does not undo the element.
    bool const placed = AttachInvisible(std::move(button), attributes);
    return settings && published && placed;
}

bool CButtonElements::OpenInvisibleParamToggleSwitch(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto toggle =
        std::make_unique<CGUIInvisibleParamToggleSwitch>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    // Needed because "toggle" is empty once it has been moved into AttachInvisible.
    CGUIInvisibleParamToggleSwitch& built = *toggle;
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(built.GetControl(), attributes, nullptr);
    m_Handler->ConnectParam(built.GetControl(), attributes, nullptr);
    bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
    bool const placed = AttachInvisible(std::move(toggle), attributes);
    return settings && pushed && placed;
}

bool CButtonElements::OpenImageParamToggleSwitch(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto toggle =
        std::make_unique<CGUIImageParamToggleSwitch>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    CGUIImageParamToggleSwitch& built = *toggle;
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(built.GetControl(), attributes, nullptr);
    m_Handler->ConnectParam(built.GetControl(), attributes, nullptr);
    bool const images = m_Handler->LoadStateImages(built.GetGraphics(), attributes);
    bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
    // The toggle's graphics decide its size, so the images come first, as for the other image
    // widgets.
    Core::C2DSize const size = built.GetGraphics().GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(toggle), attributes, true, size, false, false, true);
    return settings && images && pushed && placed;
}

bool CButtonElements::OpenInvisibleParamMenuButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto menu =
        std::make_unique<CGUIInvisibleParamDropDownList>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    CGUIInvisibleParamDropDownList& built = *menu;
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    // A menu button keeps its parameter control inside the drop-down action, not in the widget
    // itself, so settings and connection go through GetAction. The pushed state still belongs to
    // the widget.
    bool const settings = common.ParseParamControlSettings(built.GetAction().GetControl(), attributes, nullptr);
    // Reads the value format into the action's text viewer and warns about too many positions.
    // Only the format can make this false.
    bool const format = ParseMenuSettings(built.GetAction(), attributes);
    m_Handler->ConnectParam(built.GetAction().GetControl(), attributes, nullptr);
    bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
    bool const placed = AttachInvisible(std::move(menu), attributes);
    return settings && format && pushed && placed;
}

bool CButtonElements::OpenImageParamMenuButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto menu = std::make_unique<CGUIImageParamDropDownList>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    CGUIImageParamDropDownList& built = *menu;
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(built.GetAction().GetControl(), attributes, nullptr);
    bool const format = ParseMenuSettings(built.GetAction(), attributes);
    m_Handler->ConnectParam(built.GetAction().GetControl(), attributes, nullptr);
    bool const images = m_Handler->LoadStateImages(built.GetGraphics(), attributes);
    bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
    // Measured from the button's graphics; the list that opens has no part in this size.
    Core::C2DSize const size = built.GetGraphics().GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(menu), attributes, true, size, false, false, true);
    return settings && format && images && pushed && placed;
}

// Invisible widgets have no graphics to measure, so their size comes from the attributes. Takes
// over the widget, and the caller's pointer is empty afterwards.
bool CButtonElements::AttachInvisible(std::unique_ptr<GUI::ILightWidget> widget,
                                      Containers::IConstNamedAttributes const& attributes)
{
    // -1 marks a missing attribute. With "width" 120 and no "height" the size is 120 by 0 and only
    // the height is reported as missing. A value of -5 is clamped to 0 but counts as given, while
    // a written -1 is the same as none.
    int const width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int const height = Containers::GetAttributeAsInt(attributes, "height", -1);
    Core::C2DSize const size(std::max(width, 0), std::max(height, 0));
    return m_Handler->AttachLightWidget(std::move(widget), attributes, true, size, width == -1, height == -1, true);
}

// Shared by both menu buttons, whose actions have the same type although the widgets differ.
bool CButtonElements::ParseMenuSettings(CDropDownListButtonAction& action,
                                        Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    bool const format = factory.ParseValueToText(action.GetTextViewer().GetFormatter(), attributes);
    // Used for the check below only and not stored in the action. A missing attribute gives -1,
    // which never exceeds the limit.
    int const positions = Containers::GetAttributeAsInt(attributes, "positions_count", -1);
    // A count equal to kMaxItemsCount passes without a message; one more logs a warning with the
    // parser's current position. The element is still built and the return value is unaffected.
    if (positions > CDropDownListButtonAction::kMaxItemsCount)
        factory.LogMessage(Core::IMessageLog::kWarning, std::string(m_Handler->GetParser().GetCurrentPosition()) +
                                                            ", positions_count " + std::to_string(positions) +
                                                            ": a menu shows at most " +
                                                            std::to_string(CDropDownListButtonAction::kMaxItemsCount) +
                                                            " positions. The menu will not open.");
    return format;
}

bool CButtonElements::DeclareActionReferences(Containers::IConstNamedAttributes const& attributes)
{
    // Declares the identifiers found under both attribute names, "action_id" and "action". Nothing
    // is looked up yet, so this cannot fail and parsing goes on.
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    factory.AddReferencedId(attributes, "action_id");
    factory.AddReferencedId(attributes, "action");
    return true;
}

bool CButtonElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    // Serves all six parameter tags, which name their parameter under the same attribute.
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}
