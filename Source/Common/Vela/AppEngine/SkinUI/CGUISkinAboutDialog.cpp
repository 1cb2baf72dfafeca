#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"

#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/ISystemObject.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/System/TAsyncCommand.h"

#include <string>

namespace Vela::AppEngine
{
namespace
{
char const* const kTitlePrefix = "About ";
char const* const kCloseActionId = "CloseWindow";
// Light on the dark skins that about boxes have, and apart from the editor's own colours.
Graphics::CRGBColor const kFrameColor(138, 150, 166);

char const* OrEmpty(char const* text)
{
    return text != nullptr ? text : "";
}
}

CGUISkinAboutDialog::CGUISkinAboutDialog(char const* skinFilePath)
    : CWidgetEventsTarget(m_WidgetEventsHandler)
    , m_SkinFilePath(OrEmpty(skinFilePath))
    , m_Frame(*new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::CColorDrawer(kFrameColor, false), true), true)
{
}

void CGUISkinAboutDialog::SetProductInfo(DataModel::Objects::IConstProductInfo const& info)
{
    m_ProductInfo.SetName(info.GetName());
    m_ProductInfo.SetVersion(info.GetVersion());
    m_ProductInfo.SetRightsNotice(info.GetRightsNotice());
    m_ProductInfo.SetComment(info.GetComment());
}

void CGUISkinAboutDialog::SetSkinVariable(char const* name, char const* value)
{
    m_SkinWindow.GetModelFactory().GetVariables().SetValue(name, OrEmpty(value));
}

bool CGUISkinAboutDialog::OnQuery(GUI::IEvent const& event)
{
    SetWindowMode(true);
    CWidgetEventsTarget::OnQuery(event);
    std::string const title = kTitlePrefix + std::string(OrEmpty(m_ProductInfo.GetName()));
    SetTitle(title.c_str());
    GUI::IWidget* const content = GetContentWidget();
    if (content == nullptr)
        return false;

    SetSkinVariable("SOFTWARE_NAME", m_ProductInfo.GetName());
    SetSkinVariable("SOFTWARE_VERSION", m_ProductInfo.GetVersion());
    SetSkinVariable("SOFTWARE_COPYRIGHT", m_ProductInfo.GetRightsNotice());
    SetSkinVariable("SOFTWARE_COMMENT", m_ProductInfo.GetComment());

    // Posted, the close runs once the event that ran the action is over: the button that ran
    // it is not deleted under its own event. A close still pending when the window goes is
    // cancelled with the window's invoker, and one whose action went with the skin does
    // nothing.
    GUI::ISystemObject& window = *this;
    auto* const close = new System::TAsyncCommand<GUI::ISystemObject>(
        Core::TCommand<GUI::ISystemObject>(&GUI::ISystemObject::Destroy, &window), &GetThreadInvoker());
    m_SkinWindow.GetSkinData().GetModel().AddAction(kCloseActionId, new DataModel::Objects::CAction(close, true), true);
    m_Frame.CreateInWidget(*content);
    if (!m_SkinWindow.Create(*content, m_SkinFilePath.GetString(), true))
        return false;
    // The load places the skin at the content's origin.
    m_SkinWindow.SetPosition({kFrameWidth, kFrameWidth});
    return true;
}

void CGUISkinAboutDialog::FitContentToSkin()
{
    Core::C2DSize const skin = m_SkinWindow.GetSize();
    Core::C2DSize const framed(skin.GetWidth() + 2 * kFrameWidth, skin.GetHeight() + 2 * kFrameWidth);
    m_Frame.SetSize(framed);
    if (GUI::IWidget* const content = GetContentWidget())
        content->SetSize(framed);
}
}
