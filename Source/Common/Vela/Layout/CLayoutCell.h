#pragma once

#include "Vela/Core/CDirty.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Layout/ILayoutCell.h"

namespace Vela::Layout
{
// What every cell shares: size and fixed dimensions, place, offset, display, the parent link
// and the invalidation that carries a change up and back down the tree. Made dirty, displayed,
// with notifications on and layout inactive. Never owns its parent or its options.
// Thread: GUI.
class CLayoutCell : public virtual ILayoutCell
{
public:
    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeEvent; }
    // Marks the cell dirty but never lays out: parents call it while they arrange.
    void SetSize(Core::C2DSize size) override;
    void Layout(Core::C2DPoint const& absolute) override;
    void Relayout() override;
    bool HasParent() const override { return m_Parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) override;
    void Detach() override;
    void SetDisplayed(bool displayed) override;
    bool IsDisplayed() const override { return m_Displayed; }
    bool IsVisible() const override;
    void SetLayoutActive(bool active) override;
    bool IsLayoutActive() const override { return m_LayoutActive; }
    void InvalidateLayout() override;
    bool EnableNotifications(bool enable) override;
    Core::C2DPoint GetPosition() const override { return m_Position; }
    Core::IEventProvider& GetPositionChangedEvent() override { return m_PositionEvent; }
    void SetFixedSize(Core::C2DSize const& size) override;
    void SetFixedHeight(Core::C2DSize const& size) override;
    void SetFixedWidth(Core::C2DSize const& size) override;
    Core::C2DVector GetOffset() const override { return m_Offset; }
    void SetOffset(Core::C2DVector const& offset) override;

    // Announces a size set from outside the layout and has the tree make room for it.
    virtual void OnSizeChanged();

protected:
    bool IsDirty() const { return m_Dirty.IsDirty(); }
    void ClearDirty() { m_Dirty.ClearDirty(); }
    bool IsWidthFixed() const { return m_WidthFixed; }
    bool IsHeightFixed() const { return m_HeightFixed; }
    Core::C2DPoint GetAbsolutePosition() const { return m_AbsolutePosition; }
    // The first step of every ArrangeChildren.
    void TakePlace(Core::C2DPoint const& absolute, Core::C2DPoint const& position);
    void SetPosition(Core::C2DPoint const& position);

private:
    Core::CDirty m_Dirty{true};
    Core::C2DVector m_Offset;
    Core::C2DPoint m_AbsolutePosition;
    Core::C2DPoint m_Position;
    Core::C2DSize m_Size;
    Core::C2DPoint m_HeldBackPosition;
    Core::C2DSize m_HeldBackSize;
    IGroupLayoutCell* m_Parent = nullptr;
    ILayoutOptions* m_Options = nullptr;
    Core::CEventProvider m_SizeEvent;
    Core::CEventProvider m_PositionEvent;
    bool m_NotificationsEnabled = true;
    bool m_LayoutActive = false;
    bool m_Displayed = true;
    bool m_DisplayChanged = false;
    bool m_WidthFixed = false;
    bool m_HeightFixed = false;
};
}
