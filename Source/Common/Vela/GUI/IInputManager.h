#pragma once

namespace Vela::GUI
{
class ILightWidget;

// The keyboard focus and the mouse capture inside one light-widget host.
// Thread: GUI.
class IInputManager
{
public:
    // Gives the focus to a light widget of the tree, or to nobody with null; answers the
    // previous holder.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    // Sends all pointer input to a light widget, or to the one under the pointer with null;
    // answers the previous holder.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    virtual bool IsCapture(ILightWidget const* widget) const = 0;
    virtual ~IInputManager() = default;
    // The widget and everything below it leave the tree or are being destroyed: whichever of
    // them holds the focus, the capture or the hover is dropped as holder, without a call to it.
    // Light widgets call this from their destructors, so the manager outlives its tree.
    virtual void ForgetSubtree(ILightWidget const& top) = 0;
};
}
