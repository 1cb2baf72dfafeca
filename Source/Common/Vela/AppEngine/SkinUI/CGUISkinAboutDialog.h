#pragma once

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CProductInfo.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CWindow.h"

namespace Vela::AppEngine
{
// The about box: a small closable panel whose whole content is a skin, the product's about
// skin. The product's name, version, rights notice and comment reach the skin as the variables
// "SOFTWARE_NAME", "SOFTWARE_VERSION", "SOFTWARE_COPYRIGHT" and "SOFTWARE_COMMENT"; the skin's
// action "CloseWindow" closes the panel once the event that ran it is over; the panel takes
// the skin's size and a frame around it, and follows the skin's size. The frame is the panel's
// own: without a window manager's decoration the box would read as a part of the editor under
// it.
// Its owner (the plug-in GUI) sets the product and any other variable before creating the
// window, begins its modal session (CWindow::BeginModal) and deletes it once that ended.
// Thread: GUI, all of it.
class CGUISkinAboutDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // The skin file is read each time the window is created; the product texts start empty.
    explicit CGUISkinAboutDialog(char const* skinFilePath);

    CGUISkinAboutDialog(CGUISkinAboutDialog const&) = delete;
    CGUISkinAboutDialog& operator=(CGUISkinAboutDialog const&) = delete;

    // Copies the four texts; the window created next shows them.
    void SetProductInfo(DataModel::Objects::IConstProductInfo const& info);
    // Defines a variable for the skin's next load; null is the empty text.
    void SetSkinVariable(char const* name, char const* value);

    // The window's creation: Escape closes, the title is "About " and the product's name, the
    // SOFTWARE_ variables and the action "CloseWindow" are published, then the skin is loaded
    // into the content. False, nothing loaded, without a content widget or when the skin does
    // not load (its report shown): the window machinery then destroys the new window.
    bool OnQuery(GUI::IEvent const& event) override;

    CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }
    // The width of the frame around the skin.
    static constexpr int kFrameWidth = 2;
    DataModel::Objects::IConstProductInfo const& GetProductInfo() const { return m_ProductInfo; }

protected:
    // A titled utility panel with a close box.
    bool DoCreateInNativeParent(Platform::ObjC::Object* owner) override { return CreateClosableUtilityPanel(owner); }
    GUI::IWidgetEventsTarget& GetWidgetEventsHandler() override { return *this; }

private:
    // The content takes the skin window's size and the frame around it, once the window has a
    // content.
    void FitContentToSkin();

    Core::CCharString m_SkinFilePath;
    DataModel::Objects::CProductInfo m_ProductInfo{nullptr, nullptr, nullptr, nullptr, nullptr};
    Core::TCommand<CGUISkinAboutDialog> m_FitCommand{&CGUISkinAboutDialog::FitContentToSkin, this};
    // Behind the skin window, which lies inside its edge.
    GUI::CLightWidgetAdapter m_Frame;
    CGUISkinWindow m_SkinWindow;
    // After the window: it stops following the skin's frame before the window (and its
    // loaded skin) goes.
    Core::CSubscription m_FitOnFrameChange{&m_SkinWindow.GetFrameChangedEvent(), &m_FitCommand};
};
}
