#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"

#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/ISystemObject.h"
#include "Vela/System/TAsyncCommand.h"

#include <string>

namespace Vela::AppEngine
{
namespace
{
char const* const kTitlePrefix = "About ";
char const* const kCloseActionId = "CloseWindow";

char const* OrEmpty(char const* text)
{
    return text != nullptr ? text : "";
}
}

CGUISkinAboutDialog::CGUISkinAboutDialog(char const* skinFilePath)
    : CWidgetEventsTarget(m_WidgetEventsHandler)
    , m_SkinFilePath(OrEmpty(skinFilePath))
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
    return m_SkinWindow.Create(*content, m_SkinFilePath.GetString(), true);
}

void CGUISkinAboutDialog::FitContentToSkin()
{
    if (GUI::IWidget* const content = GetContentWidget())
        content->SetSize(m_SkinWindow.GetSize());
}
}
