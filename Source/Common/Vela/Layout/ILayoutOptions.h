#pragma once

#include "Vela/Core/CEventProvider.h"

namespace Vela::Layout
{
// What a child asks of the group that places it: alignment, an explicit position, a size
// relative to the group, and a weight in the sharing of free space.
// Thread: GUI.
class ILayoutOptions
{
public:
    virtual void SetVAlign(int vAlign) = 0;
    virtual void SetHAlign(int hAlign) = 0;
    virtual void SetHPosition(int position) = 0;
    virtual void SetVPosition(int position) = 0;
    // A fraction of the group's inner size; any negative value means none.
    virtual void SetRelativeWidth(float width) = 0;
    virtual void SetRelativeHeight(float height) = 0;
    virtual void SetFlex(float flex) = 0;
    virtual int GetVAlign() const = 0;
    virtual int GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;
    // Notified after any value changed.
    virtual Core::CEventProvider& GetChangedEvent() = 0;
    virtual ~ILayoutOptions() = default;
};
}
