#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/Graphics/I2DGraphics.h"

namespace Vela::Graphics
{
// The base of every drawer: its size, the size-changed event and the redraw event. Drawers
// supply Draw, HitTest and IsTransparent, and invalidate themselves when what they show
// changes. Listeners unsubscribe before the drawer is destroyed.
// Thread: GUI.
class C2DGraphicsBase : public I2DGraphics
{
public:
    C2DGraphicsBase() = default;
    C2DGraphicsBase(C2DGraphicsBase const&) = delete;
    C2DGraphicsBase& operator=(C2DGraphicsBase const&) = delete;

    Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvent() override;
    // Stores a changed size with negative sides as 0 and notifies the size-changed event; the
    // comparison is made before that, so (-3, 5) on a stored (0, 5) notifies. No redraw:
    // whoever shows the drawer redraws on the size event.
    void SetSize(Core::C2DSize size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;

protected:
    // What Draw draws: the region's bounds, or the whole drawer without a region.
    Core::C2DRectangle GetDrawArea(ISimple2DRegion const* region) const;
    // Asks for a redraw of the whole drawer, (0, 0, width, height).
    void Invalidate();
    // Asks for a redraw of that part, as it is given: a drawer that shows another one passes
    // the inner drawer's requests on with it.
    void InvalidateRect(Core::C2DRectangle const& rectangle);
    // Stores a setter's value and invalidates the drawer when it differs from the stored one.
    template <class Value>
    void SetAndInvalidate(Value& stored, Value const& value)
    {
        if (stored == value)
            return;
        stored = value;
        Invalidate();
    }

private:
    Core::C2DSize m_Size;
    // Destroyed after the redraw event, in the reverse of this order.
    Core::CEventProvider m_SizeChangedEvent;
    Core::TArgEventProvider<Core::C2DRectangle const&> m_RedrawEvent;
};
}
