#pragma once

#include "Vela/Core/C2DRectangle.h"
#include "Vela/GUI/IObject.h"

namespace Vela::GUI
{
class ICursor;

// What lives inside a window, with or without a view of its own: hit test, redraw, cursor and
// hover. Points and rectangles are in the widget's coordinates unless named otherwise.
// Thread: GUI.
class IWidgetBase : public IObject
{
public:
    // The visual state by which widgets choose their look.
    enum EWidgetState
    {
        kDisabled = 0,
        kNormal = 1,
        kFocused = 2,
        kMouseOver = 3,
    };

    // The widget takes the focus while the mouse is over it.
    virtual void SetFocusOnHover(bool focusOnHover) = 0;
    virtual bool GetFocusOnHover() const = 0;
    virtual bool IsMouseOver() const = 0;
    virtual bool HitTest(Vela::Core::C2DPoint const& point) const = 0;
    virtual Vela::Core::TArgEventProvider<Vela::Core::C2DPoint const&>& GetMousePositionEvent() = 0;
    // Fires when the mouse enters or leaves.
    virtual Vela::Core::IEventProvider& GetHoverEvent() = 0;
    // Whether the widget itself answers the mouse (true at first).
    virtual void SetBehaviorFlag(bool behavior) = 0;
    virtual bool GetBehaviorFlag() const = 0;
    virtual void InvalidateRect(Vela::Core::C2DRectangle const& rect) = 0;
    virtual void Invalidate() = 0;
    // Holds a clone of the cursor; null holds none. The caller keeps its cursor.
    virtual void SetCursor(ICursor* cursor) = 0;
    virtual ICursor* GetCursor() const = 0;
    virtual Vela::Core::C2DPoint GetPositionInWindow() const = 0;
    virtual Vela::Core::IEventProvider& GetMovedEvent() = 0;
};
}
