#pragma once

#include "Vela/Core/Containers/I2WaysIterator.h"
#include "Vela/Core/TIValue.h"
#include "Vela/GUI/IWidgetBase.h"

#include <memory>

namespace Vela::Graphics
{
class I2DGraphics;
}

namespace Vela::GUI
{
class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

// A window-less widget: a tree of them is drawn and fed with input by one native widget, its
// host. Positions are relative to the parent, the root's to the host.
// Thread: GUI.
class ILightWidget : public IWidgetBase
{
public:
    // Fires the moved event here and in every descendant.
    virtual void OnMoved() = 0;
    // The native widget that hosts the tree; null while not hosted.
    virtual IWidget* GetHostWidget() const = 0;
    virtual IInputManager* GetInputManager() const = 0;
    // Makes the widget the root of a hosted tree, out of any parent.
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
    virtual ILightWidget* GetParent() const = 0;
    // With owned the parent deletes the widget when it ends.
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    virtual void AddChild(ILightWidget* child, bool owned) = 0;
    // Answers whether the child was owned: ownership passes to the caller.
    virtual bool RemoveChild(ILightWidget* child) = 0;
    virtual void RemoveAllChildren() = 0;
    // The children in drawing order: the last lies on top.
    virtual std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> CreateChildIterator() = 0;
    // What the widget itself draws; never null once the widget is built.
    virtual Vela::Graphics::I2DGraphics* GetDrawer() = 0;
    virtual Vela::Graphics::I2DGraphics const* GetDrawer() const = 0;
    // The widget with its children, as the host draws it.
    virtual Vela::Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    virtual IKeyboardTarget& GetKeyboardTarget() = 0;
    virtual IMouseTarget& GetMouseTarget() = 0;
    virtual Vela::Core::TIConstValue<EWidgetState>& GetState() = 0;
    // Keeps an off-screen copy of the drawing between repaints.
    virtual void SetLayerCaching(bool layerCaching) = 0;
    virtual bool IsLayerCaching() const = 0;
    // The widget's origin on the screen.
    virtual Vela::Core::C2DPoint GetScreenPosition() const = 0;
    virtual Vela::Core::IEventProvider& GetInvalidatedEvent() = 0;
    // With the rectangle invalidated, in the widget's coordinates.
    virtual Vela::Core::TArgEventProvider<Vela::Core::C2DRectangle const&>& GetInvalidatedRectEvent() = 0;
};
}
