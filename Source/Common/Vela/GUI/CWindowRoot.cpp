/*
 * Carries the portable window calls over to a native window, keeping flags, position, size and
 * title in members. While there is a window, GetPosition and GetSize replace the cached values
 * with the window's own. GetSize and SetSize concern the whole frame, GetNativeSize and
 * GetClientRect the content area; OnContentSizeChanged uses the difference between the two to fit
 * the frame around the content widget.
 */
#include "Vela/GUI/CWindowRoot.h"

#include "Vela/GUI/CLockedList.h"
#include "Vela/GUI/CWindowTable.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CWindowBase.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include <algorithm>

namespace Vela::GUI
{
namespace
{
// The window unit makes the image's live window-adapter list (and through it the table of
// native windows) as the image loads; both go at the unload.
CLockedList const& s_LiveWindowAdapters = CLockedList::GetLiveWindowAdapters();
}

// The native window is forgotten here, not closed; Destroy is the call that closes it.
CWindowRoot::~CWindowRoot()
{
    m_DeletingEvent.Notify();
    m_NativeWindow = nullptr;
}

void CWindowRoot::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    OSXGUIUtils::SetWindowEnabled(m_NativeWindow, enabled);
    m_EnableChangedEvent.Notify();
}

Platform::ObjC::Object* CWindowRoot::GetOwningWindow() const
{
    return OSXGUIUtils::GetWindowOwner(m_NativeWindow);
}

void CWindowRoot::Show(bool show)
{
    if (show == m_Shown)
        return;
    m_Shown = show;
    OSXGUIUtils::ShowWindow(m_NativeWindow, show);
    m_ShowChangedEvent.Notify();
}

bool CWindowRoot::IsVisible() const
{
    return OSXGUIUtils::IsWindowVisible(m_NativeWindow);
}

// Answers whether the position asked for differs from the present one; unlike the widget's
// version, it does not read back where the window went. Without a window GetPosition returns the
// value just stored, so the answer is false.
bool CWindowRoot::SetPosition(Vela::Core::C2DPoint const& position)
{
    m_Position = position;
    Vela::Core::C2DPoint const current = GetPosition();
    bool const moved = position != current;
    if (moved && m_NativeWindow != nullptr)
        OSXGUIUtils::SetWindowPosition(m_NativeWindow, position);
    // Reading the position cached the old one: a window made again goes to the new one.
    m_Position = position;
    return moved;
}

void CWindowRoot::Move(Vela::Core::C2DVector const& offset)
{
    // The cached position is not touched on this path; the next GetPosition brings it up to date.
    if (m_NativeWindow != nullptr)
        OSXGUIUtils::MoveWindowBy(m_NativeWindow, offset);
    else
        m_Position += offset;
}

Vela::Core::C2DPoint CWindowRoot::GetPosition() const
{
    if (m_NativeWindow != nullptr)
        m_Position = OSXGUIUtils::GetWindowPosition(m_NativeWindow);
    return m_Position;
}

void CWindowRoot::BringToFront()
{
    OSXGUIUtils::OrderWindowFront(m_NativeWindow);
}

void CWindowRoot::SetFocus(bool focus)
{
    // False does nothing: the window is not made to give up its key state.
    if (focus)
        OSXGUIUtils::MakeKeyWindow(m_NativeWindow);
}

bool CWindowRoot::HasFocus() const
{
    return OSXGUIUtils::IsKeyWindow(m_NativeWindow);
}

void CWindowRoot::SetAlpha(float alpha)
{
    alpha = std::max(std::min(alpha, 1.0f), 0.0f);
    // Not a number compares unequal to everything: it counts as the stored value.
    if (!(alpha < m_Alpha || alpha > m_Alpha))
        return;
    m_Alpha = alpha;
    // The opacity is set on the window itself, where CWidgetRoot asks for a redraw instead.
    OSXGUIUtils::SetWindowAlpha(m_NativeWindow, alpha);
    m_AlphaChangedEvent.Notify();
}

void CWindowRoot::BringToTopmost()
{
    OSXGUIUtils::BringWindowToTop(m_NativeWindow);
}

void CWindowRoot::SetTitle(char const* title)
{
    m_Title.Assign(title, false);
    OSXGUIUtils::SetWindowTitle(m_NativeWindow, title);
}

char const* CWindowRoot::GetTitle()
{
    // Refreshes the member from the window first. The returned pointer is into m_Title, so it
    // should not be kept across a later SetTitle or GetTitle.
    OSXGUIUtils::GetWindowTitle(m_NativeWindow, m_Title);
    return m_Title.GetString();
}

void CWindowRoot::SetSize(Vela::Core::C2DSize size)
{
    m_Size = size;
    if (m_NativeWindow != nullptr && GetSize() != size)
        OSXGUIUtils::SetWindowFrameSize(m_NativeWindow, size);
}

Vela::Core::C2DSize CWindowRoot::GetSize() const
{
    // Without a window the answer is a default size, not the cached one that CWidgetRoot would
    // give.
    if (m_NativeWindow == nullptr)
        return {};
    m_Size = OSXGUIUtils::GetWindowSize(m_NativeWindow);
    return m_Size;
}

void CWindowRoot::Destroy()
{
    OSXGUIUtils::CloseWindow(m_NativeWindow);
}

Vela::Core::C2DSize CWindowRoot::GetNativeSize() const
{
    return OSXGUIUtils::GetWindowContentSize(m_NativeWindow);
}

Vela::Core::C2DRectangle CWindowRoot::GetClientRect() const
{
    if (m_NativeWindow == nullptr)
        return {};
    Vela::Core::C2DRectangle const content = OSXGUIUtils::GetWindowContentRect(m_NativeWindow);
    // Cocoa counts y upwards from the bottom of the first screen, so the conversion needs that
    // screen's height: on a screen 1000 high, content 300 high at y 200 has its top 1000 - 200 -
    // 300 = 500 below the screen's top.
    Platform::ObjC::Rect const cocoa{{double(content.GetX()), double(content.GetY())},
                                     {double(content.GetWidth()), double(content.GetHeight())}};
    return OSXGUIUtils::FromCocoaRect(cocoa, OSXGUIUtils::GetFirstScreenFrame().m_Size.m_Height);
}

IWindow* CWindowRoot::GetWindowBehindNativeWindow(Platform::ObjC::Object* window)
{
    // A window with a CWindowBase of its own is answered first; the table is asked just for the
    // others.
    if (CWindowBase* const windowBase = OSXGUIUtils::GetWindowFromNSWindow(window))
        return windowBase;
    return CWindowTable::GetInstance().Find(window);
}

void CWindowRoot::OnContentSizeChanged()
{
    IWidget* const content = GetContentWidget();
    if (content == nullptr)
        return;
    Vela::Core::C2DSize const area = GetNativeSize();
    Vela::Core::C2DSize const wanted = content->GetSize();
    Vela::Core::C2DSize const frame = GetSize();
    // Changes the frame by what the content widget lacks or has to spare, which keeps the title
    // bar and borders: a frame of 400 by 330 around an area of 400 by 300 becomes 500 by 380 for
    // content of 500 by 350.
    SetSize({frame.GetWidth() + wanted.GetWidth() - area.GetWidth(),
             frame.GetHeight() + wanted.GetHeight() - area.GetHeight()});
}
}
