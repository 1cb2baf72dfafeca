#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/TIArgCommand.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CMenuBase.h"

#include <functional>
#include <memory>

namespace Vela::GUI
{
// A context menu shown at a screen point: the chosen item runs its action and its index is
// answered, so callers build plain titles and switch on the answer. Popup tracks the menu inside
// the call; ShowAsync returns at once and answers through a callback, for code that runs inside
// the host's calls. Also builds the item target that every menu's items send their choice to.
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

    // The menu opens at the point and the call returns at once; the menu lives on the run loop's
    // passes (the host's idle calls and timers). When it closes, the chosen item's action runs,
    // then onClosed with the index Popup answers. The menu, and what owns it for an aliasing
    // pointer, stays alive while it is open and until onClosed returned, so that its owner may
    // let it go inside an item's action. Inside a menu place (CMenuPlace: a control that a key
    // runs) the menu opens as the keys open it, its first enabled item highlighted. False, with
    // nothing run, for a null menu, while a menu is open (this one or another) and where Popup
    // opens nothing.
    static bool ShowAsync(std::shared_ptr<CPopupMenu> menu, IWidget* widget, Core::C2DPoint const& screenPoint,
                          std::function<void(int chosen)> onClosed);
    static bool ShowAsyncInNativeView(std::shared_ptr<CPopupMenu> menu, Platform::ObjC::Object* view,
                                      Core::C2DPoint const& screenPoint, std::function<void(int chosen)> onClosed);
    // Closes the menu that ShowAsync opened as a dismissal: onClosed runs with -1 inside the
    // call. Nothing while it is not open.
    void Cancel();
    bool IsOpen() const { return m_Keep != nullptr; }

    // The run-time class whose instances turn "menuItemSelected:" of an item of their menu
    // into the item's index for their command; built on first use.
    static Platform::ObjC::Class* GetItemTargetClass();
    // A new item target that the caller releases; it owns neither the command nor the menu,
    // which must outlive it. Nil when none is made.
    static Platform::ObjC::Object* CreateItemTarget(Core::TIArgCommand<int>* indexCommand,
                                                    Platform::ObjC::Object* menu);
    static void SetItemTargetMenu(Platform::ObjC::Object* itemTarget, Platform::ObjC::Object* menu);

private:
    // A new pop-up button cell over the menu with its first item selected, released by the
    // caller.
    Platform::ObjC::Object* CreateCell();
    // The frame at the point in the view's coordinates.
    static Platform::ObjC::Rect GetFrameAt(Platform::ObjC::Object* view, Core::C2DPoint const& screenPoint);
    void OnClosed();

    int m_Result = -1;
    // While ShowAsync's menu is open: the menu itself and the callback of its end.
    std::shared_ptr<CPopupMenu> m_Keep;
    std::function<void(int chosen)> m_OnClosed;
};
}
