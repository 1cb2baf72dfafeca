/*
 * Keeps a widget usable with and without a native view, which m_NativeView tells apart. Without a
 * view the members hold position and size; with one the view decides, and GetPosition and GetSize
 * copy its geometry over the cached values. The setters for enabled, shown and alpha ignore an
 * unchanged value, store a new one before they touch the view and notify last, so listeners read
 * the new state.
 */
#include "Vela/GUI/CWidgetRoot.h"

#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include <algorithm>

namespace Vela::GUI
{

CWidgetRoot::~CWidgetRoot()
{
    m_DeletingEvent.Notify();
    m_NativeView = nullptr;
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    OSXGUIUtils::SetViewEnabled(m_NativeView, enabled);
    m_EnableChangedEvent.Notify();
}

Platform::ObjC::Object* CWidgetRoot::GetOwningWindow() const
{
    return OSXGUIUtils::GetViewWindow(m_NativeView);
}

void CWidgetRoot::Show(bool show)
{
    if (show == m_Shown)
        return;
    m_Shown = show;
    OSXGUIUtils::ShowView(m_NativeView, show);
    m_ShowChangedEvent.Notify();
}

bool CWidgetRoot::IsVisible() const
{
    return m_NativeView == nullptr || OSXGUIUtils::IsViewVisible(m_NativeView);
}

// The first store makes GetPosition answer the new position when there is no view, so nothing
// counts as moved. With a view, GetPosition overwrites the cache with the old place, hence the
// second store at the end.
bool CWidgetRoot::SetPosition(Vela::Core::C2DPoint const& position)
{
    m_Position = position;
    Vela::Core::C2DPoint const current = GetPosition();
    bool moved = position != current;
    if (moved && m_NativeView != nullptr)
    {
        OSXGUIUtils::SetViewPosition(m_NativeView, position);
        // A content view stays where it is.
        moved = OSXGUIUtils::GetViewPosition(m_NativeView) != current;
    }
    m_Position = position;
    return moved;
}

void CWidgetRoot::Move(Vela::Core::C2DVector const& offset)
{
    if (offset == Vela::Core::C2DVector())
        return;
    if (m_NativeView != nullptr)
        OSXGUIUtils::MoveViewBy(m_NativeView, offset);
    else
        m_Position += offset;
}

Vela::Core::C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_NativeView != nullptr)
        m_Position = OSXGUIUtils::GetViewPosition(m_NativeView);
    return m_Position;
}

void CWidgetRoot::BringToFront()
{
    OSXGUIUtils::BringViewToFront(m_NativeView);
}

bool CWidgetRoot::IsTransparent() const
{
    return !OSXGUIUtils::IsViewOpaque(m_NativeView);
}

void CWidgetRoot::SetFocus(bool focus)
{
    if (focus)
        OSXGUIUtils::SetViewFocus(m_NativeView);
}

bool CWidgetRoot::HasFocus() const
{
    return OSXGUIUtils::HasKeyboardFocus(m_NativeView);
}

void CWidgetRoot::SetAlpha(float alpha)
{
    // Both calls return their first argument when the comparison fails, so NaN passes through to
    // the test below, while 1.5 becomes 1 and -0.2 becomes 0.
    alpha = std::max(std::min(alpha, 1.0f), 0.0f);
    // Not a number compares unequal to everything: it counts as the stored value.
    if (!(alpha < m_Alpha || alpha > m_Alpha))
        return;
    m_Alpha = alpha;
    Invalidate();
    m_AlphaChangedEvent.Notify();
}

bool CWidgetRoot::HitTest(Vela::Core::C2DPoint const& point) const
{
    return OSXGUIUtils::ViewHitTest(m_NativeView, point);
}

void CWidgetRoot::Invalidate()
{
    if (m_NativeView != nullptr && IsVisible())
        InvalidateRect(GetClientRect());
}

// The widget holds a clone, so the caller keeps the cursor it gave; null leaves the widget without
// one.
void CWidgetRoot::SetCursor(ICursor* cursor)
{
    // Cloned before the current one goes: the cursor given may be the one held.
    std::unique_ptr<ICursor> clone = cursor != nullptr ? cursor->Clone() : nullptr;
    m_Cursor = std::move(clone);
}

// Does nothing without a view: the parent is not remembered here for a view made later.
void CWidgetRoot::SetParent(IWidget& parent)
{
    if (m_NativeView != nullptr)
        OSXGUIUtils::SetViewParent(m_NativeView, parent.GetNativeView());
}

void CWidgetRoot::PlaceAbove(IWidget& sibling)
{
    OSXGUIUtils::PlaceViewAbove(m_NativeView, sibling.GetNativeView());
}

Vela::Core::C2DPoint CWidgetRoot::GetPositionInParentView() const
{
    if (m_NativeView == nullptr)
        return GetScreenPosition();
    return OSXGUIUtils::GetViewPosition(m_NativeView);
}

Vela::Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    if (m_NativeView == nullptr)
        return m_Position;
    return OSXGUIUtils::GetViewScreenPosition(m_NativeView);
}

void CWidgetRoot::Destroy()
{
    if (m_NativeView == nullptr)
        return;
    // Forgotten before the removal, so that whatever runs while the view leaves its superview
    // finds a widget without a view, and a nested Destroy returns at once.
    Platform::ObjC::Object* const view = m_NativeView;
    m_NativeView = nullptr;
    OSXGUIUtils::RemoveViewFromSuperview(view);
}

void CWidgetRoot::SetSize(Vela::Core::C2DSize size)
{
    m_Size = size;
    // Compared with the view and not with m_Size, which already holds the new size; an equal size
    // leaves the frame untouched.
    if (m_NativeView != nullptr && OSXGUIUtils::GetViewSize(m_NativeView) != size)
        OSXGUIUtils::SetViewSize(m_NativeView, size);
}

Vela::Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_NativeView != nullptr)
        m_Size = OSXGUIUtils::GetViewSize(m_NativeView);
    return m_Size;
}

// Reads the size of the view's frame and, unlike GetSize, leaves the cache alone.
Vela::Core::C2DSize CWidgetRoot::GetNativeSize() const
{
    if (m_NativeView == nullptr)
        return m_Size;
    return OSXGUIUtils::GetViewFrameSize(m_NativeView);
}

Vela::Core::C2DRectangle CWidgetRoot::GetClientRect() const
{
    // As large as the widget itself: this root sets no frame apart from the client area.
    return {{}, GetSize()};
}
}
