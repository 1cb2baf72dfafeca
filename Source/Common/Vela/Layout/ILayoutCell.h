#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/Graphics/I2DSize.h"

namespace Vela::Layout
{
class IGroupLayoutCell;
class ILayoutOptions;

// A rectangle in a tree of cells: its parent gives it a place, it computes its size from its
// content, and a change climbs the tree until a cell keeps its size. The size is a virtual base
// so that a cell that is also a drawer or a widget has one size.
// Thread: GUI.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    virtual void RemoveAllChildren() = 0;
    // Computes the size, then takes the given place with position (0, 0).
    virtual void Layout(Core::C2DPoint const& absolute) = 0;
    // Lays the cell out again where it is.
    virtual void Relayout() = 0;
    // Recomputes the size from the content, only when the cell is dirty.
    virtual void UpdateSize() = 0;
    // The parent's order to take this place: absolute in the space of the nearest widget cell,
    // position relative to the parent's content origin.
    virtual void ArrangeChildren(Core::C2DPoint const& absolute, Core::C2DPoint const& position) = 0;
    virtual bool HasParent() const = 0;
    virtual void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) = 0;
    virtual void Detach() = 0;
    // A hidden cell takes no room in its parent.
    virtual void SetDisplayed(bool displayed) = 0;
    virtual bool IsDisplayed() const = 0;
    // Displayed, and so are all its parents.
    virtual bool IsVisible() const = 0;
    // While inactive, changes only mark cells dirty.
    virtual void SetLayoutActive(bool active) = 0;
    virtual bool IsLayoutActive() const = 0;
    virtual void InvalidateLayout() = 0;
    // Answers the previous state. Enabling fires the size and position events held back
    // meanwhile, each only when its value differs from the one at the time of disabling.
    virtual bool EnableNotifications(bool enable) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
    // A fixed dimension stays fixed and ignores SetSize.
    virtual void SetFixedSize(Core::C2DSize const& size) = 0;
    virtual void SetFixedHeight(Core::C2DSize const& size) = 0;
    virtual void SetFixedWidth(Core::C2DSize const& size) = 0;
    virtual Core::C2DVector GetOffset() const = 0;
    // Moves what the cell shows, not the place its parent gives it.
    virtual void SetOffset(Core::C2DVector const& offset) = 0;
};
}
