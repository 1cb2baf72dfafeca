#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

// The borderless windows of the stand-in's own drawing: an open menu, a tooltip. Internal to
// this module.
namespace Platform::Cocoa
{
// Draws the panel into the current graphics context (its view's drawRect:), top-down.
using PanelDrawer = void (*)(void const* panel);

// A borderless window at its place on the screen, shown at once, whose content view (of a class
// that BuildPanelViewClass made) draws the panel with the drawer: a pop-up menu to the window
// system, or a tooltip. It is a child window of the window it opens over, so that it belongs to
// that window's editor. The window is closed when this goes; the view, should somebody keep it,
// draws nothing from then on.
// Thread: GUI.
class CPanelWindow
{
public:
    // frame: pixels from the first screen's top left. owner: the window whose view opened the
    // panel; nil for none.
    CPanelWindow(Class* viewClass, PixelRect const& frame, void const* panel, PanelDrawer drawer, bool toolTip,
                 Object* owner);
    ~CPanelWindow();
    CPanelWindow(CPanelWindow const&) = delete;
    CPanelWindow& operator=(CPanelWindow const&) = delete;

    Object* GetView() const { return m_View; }

private:
    Object* m_Window = nullptr;
    Object* m_View = nullptr;
};

// A flipped content view class of panel windows under that name, over the view class.
// Thread: any, while the AppKit classes are built.
Class* BuildPanelViewClass(Class* viewClass, char const* name);
}
