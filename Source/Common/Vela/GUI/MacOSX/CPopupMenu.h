#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/TIArgCommand.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CMenuBase.h"

namespace Vela::GUI
{
// A context menu shown synchronously at a screen point: the chosen item runs its action and
// its index is answered, so callers build plain titles and switch on the answer. Also builds
// the item target that every menu's items send their choice to.
// Thread: GUI.
class CPopupMenu : public CMenuBase
{
public:
    CPopupMenu();

    void OnItemSelected(int index) override;
    // The chosen index, or -1 when the menu was dismissed, the choice was made in a sub-menu
    // or the widget has no view in a window.
    virtual int Popup(IWidget* widget, Core::C2DPoint const& screenPoint);
    virtual int PopupInNativeView(Platform::ObjC::Object* view, Core::C2DPoint const& screenPoint);

    // The run-time class whose instances turn "menuItemSelected:" of an item of their menu
    // into the item's index for their command; built on first use.
    static Platform::ObjC::Class* GetItemTargetClass();
    // A new item target that the caller releases; it owns neither the command nor the menu,
    // which must outlive it. Nil when none is made.
    static Platform::ObjC::Object* CreateItemTarget(Core::TIArgCommand<int>* indexCommand,
                                                    Platform::ObjC::Object* menu);
    static void SetItemTargetMenu(Platform::ObjC::Object* itemTarget, Platform::ObjC::Object* menu);

private:
    int m_Result = -1;
};
}
