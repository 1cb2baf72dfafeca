/*
 * Gives a widget its native Cocoa view: it builds the view class, creates and attaches the view,
 * draws the framework's graphics into it and turns native events into calls on the mouse, keyboard
 * and events targets. CreateView gives the view a back pointer to its widget, through which the
 * methods added by BuildRuntimeClass find their way back. Drawing runs from DrawRect to Draw and
 * on to the view's surface, directly or through a cached bitmap. Input arrives in
 * DispatchNativeEvent and OnTrackingEvent, which share the button state kept in the widget. Event
 * types that DispatchNativeEvent does not know go on to the native superclass.
 */
#include "Vela/GUI/MacOSX/CWidget.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Graphics/Context.h"
#include "Vela/GUI/CCursor.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidgetEventsTarget.h"
#include "Vela/GUI/IWindow.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXEvents.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXOwnerMethods.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CSimple2DRegion.h"
#include "Vela/Graphics/I2DGraphics.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/SurfaceFunctions.h"

namespace Vela::GUI
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Bool;
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Rect;
using Platform::ObjC::Selector;

char const* const kWidgetBaseMember = "m_GUIWidgetBaseMember";
char const* const kWidgetMember = "m_GUIWidgetMember";

// Drawing through the buffer bitmap; every other mode draws straight into the view.
int constexpr kBufferedDrawMode = 2;
// The buffer's depth as asked for: 24 bits, which the bitmap keeps as 32-bit premultiplied.
int constexpr kBufferDepth = 24;
// NSEvent types from this one on are not the widget's.
std::int64_t constexpr kFirstUnknownEventType = 28;

// The key codes of the modifier key events.
int constexpr kShiftKeyCode = 5;
int constexpr kOptionKeyCode = 6;

// Cocoa counts quick clicks on as 1, 2, 3, 4. An odd count is taken as a first click and an even
// one as the second of a pair, so four quick clicks of the left button make two double clicks.
bool IsOdd(std::int64_t count)
{
    return count % 2 != 0;
}

std::int64_t GetEventType(INativeEvent const& native)
{
    return SendNamed<std::int64_t>(native.GetNSEvent(), Selectors::kType);
}
}

// The implementations of the Cocoa methods that CWidget adds to the view class. They read the
// widget straight from the view's variable: adapters never carry these methods.
struct CWidgetMethods
{
    static CWidget* Find(Object* view)
    {
        // The variable is read as a CWidgetBase pointer, so the void pointer goes back to that
        // type before the downcast; a direct cast to CWidget would be wrong if the base lay at
        // another address inside it. Null passes through both casts.
        void* widget = nullptr;
        Platform::ObjC::GetInstanceVariable(view, kWidgetBaseMember, widget);
        // Only CWidget's classes have these methods, so the widget behind the view is one.
        return static_cast<CWidget*>(static_cast<CWidgetBase*>(widget));
    }

    static void DrawRect(Object* self, Selector selector, Rect rect)
    {
        OSXGUIUtils::DeliverToOwner<Private::COSXNativeDrawEvent>(Find(self), &CWidget::Draw, self, selector, rect);
    }

    static Bool IsOpaque(Object* self, Selector selector)
    {
        CWidget* const widget = Find(self);
        // Cocoa may ask before CreateView has attached the widget; the native superclass answers
        // then.
        if (widget == nullptr)
            return Platform::ObjC::SendSuper<Bool>(self, OSXGUIUtils::GetReceiverSuperclass(self), selector);
        // Cocoa need not draw what lies behind an opaque view, so a widget that lets its
        // background through has to answer no.
        return widget->IsTransparent() ? Platform::ObjC::kNo : Platform::ObjC::kYes;
    }

    static Bool AcceptsFirstMouse(Object* self, Selector, Object*)
    {
        // Yes lets the click that activates an inactive window reach the widget as well, where
        // Cocoa would otherwise use it up for the activation.
        return Find(self) != nullptr ? Platform::ObjC::kYes : Platform::ObjC::kNo;
    }
};

CWidget::CWidget(Platform::Locks::ELock executionRank)
    : CWidgetBase(executionRank)
{
    m_Cursor = CCursor::CreateSystemCursorOnFirstUse(OSXGUIUtils::kCursorNormal);
}

CWidget::~CWidget() = default;

bool CWidget::DoCreateInLightWidget(ILightWidget& parent)
{
    IWidget* const host = parent.GetHostWidget();
    if (host == nullptr)
        return false;
    // The view is made in the host and not in the light widget, so the widget takes over the light
    // widget's position in the window. The move comes before the creation because CreateView
    // computes the view's frame from GetPosition.
    Vela::Core::C2DPoint const position = parent.GetPositionInWindow();
    Move({position.GetX(), position.GetY()});
    return CreateInWidget(*host);
}

bool CWidget::DoCreateInWindow(IWindow& parent)
{
    IWidget* const content = parent.GetContentWidget();
    // A widget without a view would replace the window's content for nothing.
    if (content == nullptr || !CreateInWidget(*content))
        return false;
    parent.SetContentWidget(this, false);
    return true;
}

bool CWidget::HitTestPoint(Vela::Core::C2DPoint const& point)
{
    if (!GetBehaviorFlag())
        return false;
    // An opaque widget, or one without graphics, takes its whole area; otherwise the graphics
    // decide point by point. An alpha below 1 counts as transparent too, so at 0.5 even opaque
    // graphics are asked.
    Vela::Graphics::I2DGraphics* const graphics = GetGraphics();
    if (graphics == nullptr || !IsTransparent())
        return true;
    return graphics->HitTest(point);
}

bool CWidget::OnViewCreated(IWindowCreateEvent const& event)
{
    // False is a veto: CreateView then destroys the new view and fails.
    return GetEventsTarget().OnQuery(event);
}

void CWidget::Draw(Private::COSXNativeDrawEvent& event)
{
    Vela::Graphics::I2DGraphics* const graphics = GetGraphics();
    if (graphics == nullptr)
    {
        CallSuperImplementation(&event);
        return;
    }
    Object* const context = Platform::Cocoa::GetCurrentGraphicsContext();
    // Undoes the flip below for whatever Cocoa draws next in this context; each path from here on
    // has to reach the restore at the end.
    SendNamed<void>(context, Selectors::kSaveGraphicsState);
    auto* const port =
        static_cast<Platform::Graphics::CNativeContext*>(SendNamed<void*>(context, Selectors::kGraphicsPort));
    // The text matrix is no part of the saved state; the views drawn after this one keep theirs.
    Platform::Graphics::CTransform const textMatrix = Platform::Graphics::GetTextMatrix(port);
    if (SendNamed<Bool>(m_NativeView, Selectors::kIsFlipped) == 0)
    {
        // The framework draws top-down, with text upright in that space.
        Platform::Graphics::SetTextMatrix(port, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
        // Together with the scaling this maps y to height - y: in a view 100 high, 0 lands on 100,
        // the top edge, and 100 on 0. The order matters, as scaling first would map y to -100 - y,
        // outside the view.
        Platform::Graphics::TranslateContext(port, 0.0,
                                             SendNamed<Rect>(m_NativeView, Selectors::kBounds).m_Size.m_Height);
        Platform::Graphics::ScaleContext(port, 1.0, -1.0);
    }
    // The surface takes over a reference of its own: the view's context is not its to release.
    std::unique_ptr<Vela::Graphics::IDrawSurface> const surface(
        Vela::Graphics::CreateDrawSurface(Platform::Graphics::Retain(port)));
    if (surface != nullptr)
    {
        // The list belongs to the view and is valid during this draw pass only, so it is neither
        // kept nor freed.
        Rect const* rects = nullptr;
        std::int64_t count = 0;
        SendNamed<void>(m_NativeView, Selectors::kGetRectsBeingDrawnCount, static_cast<void*>(&rects),
                        static_cast<void*>(&count));
        // The region tells the graphics what to draw; the single rects are still needed, as the
        // buffered path copies them one by one.
        Vela::Graphics::CSimple2DRegion region{Vela::Core::C2DRectangle()};
        for (std::int64_t index = 0; index < count; ++index)
            region.UnionWith(OSXGUIUtils::FromCocoaViewRect(rects[index], m_NativeView));
        if (m_DrawMode == kBufferedDrawMode)
            DrawBuffered(*graphics, *surface, region, rects, count);
        else
            graphics->Draw(*surface, &region);
    }
    // Also reached when no surface could be made, so the context is left as it was found.
    Platform::Graphics::SetTextMatrix(port, textMatrix);
    SendNamed<void>(context, Selectors::kRestoreGraphicsState);
}

void CWidget::DrawBuffered(Vela::Graphics::I2DGraphics& graphics, Vela::Graphics::IDrawSurface& surface,
                           Vela::Graphics::ISimple2DRegion const& region, Rect const* rects, std::int64_t count)
{
    Vela::Graphics::CDIBBitmap* const bitmap = GetBufferBitmap();
    if (bitmap == nullptr)
        return;
    // The bitmap is kept between draws, so transparent graphics would blend onto their previous
    // picture. Clearing all of it while only the region is redrawn does not show, because only the
    // rects being drawn are copied to the view.
    if (IsTransparent())
        bitmap->Clear();
    {
        // The inner block ends the bitmap's surface before the bitmap is read by the copies below.
        std::unique_ptr<Vela::Graphics::IDrawSurface> const bitmapSurface(bitmap->GetDrawSurface());
        if (bitmapSurface != nullptr)
            graphics.Draw(*bitmapSurface, &region);
    }
    for (std::int64_t index = 0; index < count; ++index)
    {
        // The bitmap covers the widget one to one, so source and target positions are equal: a
        // rect at 20, 30 in the bitmap goes to 20, 30 in the view.
        Vela::Core::C2DRectangle const rect = OSXGUIUtils::FromCocoaViewRect(rects[index], m_NativeView);
        surface.DrawBitmap(*bitmap, rect.GetPosition(), rect.GetPosition(), rect.GetSize(), 255);
    }
}

Vela::Graphics::CDIBBitmap* CWidget::GetBufferBitmap()
{
    Vela::Core::C2DSize const size = GetSize();
    // A widget without area has nothing to buffer, and DrawBuffered draws nothing on null.
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
    {
        m_BufferBitmap.reset();
        return nullptr;
    }
    // Reused until the size changes: going from 200 by 100 to 200 by 120 makes a new bitmap. The
    // old picture is not carried over, since DrawBuffered copies only areas it has just drawn.
    if (m_BufferBitmap == nullptr || m_BufferBitmap->GetSize() != size)
        m_BufferBitmap = std::make_unique<Vela::Graphics::CDIBBitmap>(size, kBufferDepth);
    return m_BufferBitmap.get();
}

bool CWidget::IsTransparent() const
{
    // Written as a negation so that an alpha that is not a number also counts as transparent.
    if (!(GetAlpha() >= 1.0f))
        return true;
    if (Vela::Graphics::I2DGraphics* const graphics = GetGraphics())
        return graphics->IsTransparent();
    if (m_NativeView == nullptr || m_NativeSuperclass == nullptr)
        return true;
    // Without graphics the native class does the painting, so its own answer counts. The
    // superclass has to be asked: the same message to the view itself would arrive in
    // CWidgetMethods::IsOpaque and come back here without end.
    return Platform::ObjC::SendSuper<Bool>(m_NativeView, m_NativeSuperclass,
                                           OSXGUIUtils::GetSelector(Selectors::kIsOpaque)) == 0;
}

void CWidget::SetDrawBufferMode(int mode)
{
    m_DrawMode = mode;
    // Leaving the buffered mode frees the bitmap; entering it allocates nothing until the next
    // draw.
    if (mode != kBufferedDrawMode)
        m_BufferBitmap.reset();
}

void CWidget::SetSize(Vela::Core::C2DSize size)
{
    if (Vela::Graphics::I2DGraphics* const graphics = GetGraphics(); graphics != nullptr && m_NativeView == nullptr)
        graphics->SetSize(size);
    CWidgetBase::SetSize(size);
}

bool CWidget::CreateView(Object* parentView, Class* cocoaClass, char const* baseName)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    // A widget has one view at a time; without this the old one would stay in its parent with
    // nothing here to track it.
    if (m_NativeView != nullptr)
        Destroy();
    Vela::Core::C2DRectangle const rect(GetPosition(), GetSize());
    Class* const viewClass = GetRuntimeClass(*this, cocoaClass, baseName);
    Object* const view = viewClass == nullptr
                             ? nullptr
                             : SendNamed<Object*>(Platform::ObjC::CreateInstance(viewClass), Selectors::kInitWithFrame,
                                                  OSXGUIUtils::ToCocoaViewRect(rect, parentView));
    // Both failures share this exit, so view may be null at the release; in Objective-C a message
    // to nil does nothing.
    if (view == nullptr || OSXGUIUtils::CastToView(parentView) == nullptr)
    {
        // Without its back pointer the view deallocates as a plain one: it was never attached.
        SendNamed<void>(view, Selectors::kRelease);
        // IsTransparent tests this member before it calls the superclass, so a failed creation
        // must not leave a class behind.
        m_NativeSuperclass = nullptr;
        return false;
    }
    // Attaching the view can already make Cocoa call its methods, which look for the widget
    // through this pointer, so it is set before addSubview.
    OSXGUIUtils::SetViewWidget(view, this);
    Platform::ObjC::SetInstanceVariable(view, kWidgetMember, this);
    // Visibility and the enabled state are settled before the view joins its parent, so a hidden
    // widget does not flash up.
    if (!m_Shown)
        OSXGUIUtils::ShowView(view, false);
    OSXGUIUtils::SetViewEnabled(view, m_Enabled);
    SendNamed<void>(parentView, Selectors::kAddSubview, view);
    m_NativeView = view;
    // Setting the alpha to its present value hands it on to the new view, which is why
    // m_NativeView is filled first.
    SetAlpha(GetAlpha());
    BindToCurrentThread();
    Private::COSXOpenEvent const opened(rect);
    if (!OnViewCreated(opened))
    {
        // The creation reference keeps the view alive through Destroy, which forgets it.
        Destroy();
        SendNamed<void>(view, Selectors::kRelease);
        return false;
    }
    InstallObservers();
    m_LastSize = GetSize();
    // Called by hand once, as the frame was set in the initialiser, before the observers were
    // there to report it.
    OnFrameChanged();
    m_FrameChangedEvent.Notify();
    // From here on the parent's reference holds the view. The callbacks above may have destroyed
    // it again, so the answer is read from m_NativeView and not taken for granted.
    SendNamed<void>(view, Selectors::kRelease);
    return m_NativeView != nullptr;
}

bool CWidget::CreatePlainViewInNativeParent(Object* parentView)
{
    return CreateView(parentView, Platform::Cocoa::GetAppKitClass("NSView"), "CWidget");
}

bool CWidget::CreatePlainViewInWidget(IWidget& parent)
{
    return CreatePlainViewInNativeParent(parent.GetNativeView());
}

Class* CWidget::BuildRuntimeClass(Class* superclass, char const* name)
{
    using Methods = CWidgetMethods;
    Class* const built = CWidgetBase::BuildRuntimeClass(superclass, name);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kDrawRect), Methods::DrawRect);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kIsOpaque), Methods::IsOpaque);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kAcceptsFirstMouse),
                               Methods::AcceptsFirstMouse);
    // The runtime takes new variables only before a class is registered, so the base must hand the
    // class back unregistered and registration has to follow this method.
    Platform::ObjC::AddInstanceVariable(built, kWidgetBaseMember, sizeof(void*), 3);
    Platform::ObjC::AddInstanceVariable(built, kWidgetMember, sizeof(void*), 3);
    return built;
}

void CWidget::DispatchNativeEvent(IEvent const& event)
{
    INativeEvent* const native = event.GetNativeEvent();
    // An event without a native part gets a type that matches no case, so the cases may use native
    // without a test. It ends in the default branch, which passes null on.
    std::int64_t const type = native != nullptr ? GetEventType(*native) : kFirstUnknownEventType;
    switch (type)
    {
    case Platform::Cocoa::NSEventTypeLeftMouseDown:
    case Platform::Cocoa::NSEventTypeLeftMouseUp:
    case Platform::Cocoa::NSEventTypeRightMouseDown:
    case Platform::Cocoa::NSEventTypeRightMouseUp:
    case Platform::Cocoa::NSEventTypeLeftMouseDragged:
    case Platform::Cocoa::NSEventTypeRightMouseDragged:
    case Platform::Cocoa::NSEventTypeOtherMouseDragged:
        DispatchMouseButton(*native, type);
        return;
    case Platform::Cocoa::NSEventTypeScrollWheel:
    {
        Private::COSXMouseWheelEvent const wheel(native);
        GetMouseTarget().OnMouseWheel(wheel);
        return;
    }
    case Platform::Cocoa::NSEventTypeKeyDown:
    case Platform::Cocoa::NSEventTypeKeyUp:
        DispatchKey(*native, type == Platform::Cocoa::NSEventTypeKeyDown);
        return;
    case Platform::Cocoa::NSEventTypeFlagsChanged:
    {
        // Cocoa reports the state of all modifiers after the change and not which key moved, so
        // each of the two keys is compared with the flags of the last event.
        std::uint64_t const flags = SendNamed<std::uint64_t>(native->GetNSEvent(), Selectors::kModifierFlags);
        DispatchModifierChange(*native, flags, Platform::Cocoa::NSEventModifierFlagOption, kOptionKeyCode);
        DispatchModifierChange(*native, flags, Platform::Cocoa::NSEventModifierFlagShift, kShiftKeyCode);
        // Stored after both comparisons, which need the previous flags. The cut to 32 bits loses
        // nothing they use, as the Option and Shift bits lie in the lower half.
        m_LastModifierFlags = static_cast<std::uint32_t>(flags);
        // Unlike an ordinary key, a modifier change reaches the superclass whether or not the
        // target wanted it.
        CallSuperImplementation(native);
        return;
    }
    default:
        // Other buttons, moves and the types this widget does not know.
        CallSuperImplementation(native);
        return;
    }
}

void CWidget::DispatchMouseButton(INativeEvent& native, std::int64_t type)
{
    // A release clears its flag before the click is decided, so the earlier state is kept. A
    // button pressed elsewhere and released here then gives a release but no click.
    bool const leftWasDown = m_LeftButtonDown;
    bool const rightWasDown = m_RightButtonDown;
    if (type == Platform::Cocoa::NSEventTypeLeftMouseDown || type == Platform::Cocoa::NSEventTypeLeftMouseUp)
        m_LeftButtonDown = type == Platform::Cocoa::NSEventTypeLeftMouseDown;
    if (type == Platform::Cocoa::NSEventTypeRightMouseDown || type == Platform::Cocoa::NSEventTypeRightMouseUp)
        m_RightButtonDown = type == Platform::Cocoa::NSEventTypeRightMouseDown;
    // Built after the update, so a press event already shows its button as down and a release
    // event shows it as up.
    Private::COSXMouseEvent const mouse(&native, m_LeftButtonDown, m_RightButtonDown, m_OtherButtonDown);
    std::int64_t const clicks = SendNamed<std::int64_t>(native.GetNSEvent(), Selectors::kClickCount);
    IMouseTarget& target = GetMouseTarget();
    switch (type)
    {
    case Platform::Cocoa::NSEventTypeLeftMouseDown:
        // The second press of a double click, count 2, is not reported. The whole sequence for the
        // target is down, up, click, up, double click.
        if (IsOdd(clicks))
            target.OnLeftButtonDown(mouse);
        return;
    case Platform::Cocoa::NSEventTypeLeftMouseUp:
        // The release is reported for any count, ahead of the click. With a count of 0 it stays
        // the only call.
        target.OnLeftButtonUp(mouse);
        // A click needs a press that this widget saw.
        if (leftWasDown && IsOdd(clicks))
            target.OnLeftClick(mouse);
        else if (leftWasDown && clicks != 0)
            target.OnLeftDoubleClick(mouse);
        return;
    case Platform::Cocoa::NSEventTypeRightMouseDown:
        if (IsOdd(clicks))
            target.OnRightButtonDown(mouse);
        return;
    case Platform::Cocoa::NSEventTypeRightMouseUp:
        target.OnRightButtonUp(mouse);
        // Here only a count of exactly 2 is a double click; a fourth quick click gives the release
        // alone.
        if (rightWasDown && IsOdd(clicks))
            target.OnRightClick(mouse);
        else if (rightWasDown && clicks == 2)
            target.OnRightDoubleClick(mouse);
        return;
    default:
        target.OnMouseDrag(mouse);
        return;
    }
}

void CWidget::DispatchKey(INativeEvent& native, bool down)
{
    Private::COSXKeyEvent const key(&native);
    IKeyboardTarget& target = GetKeyboardTarget();
    // The target is asked for the press and the release alike. A key it declines goes on to the
    // superclass, and by Cocoa's default handling up the responder chain.
    if (!target.WantsKey(key))
        CallSuperImplementation(&native);
    else if (down)
        target.OnKeyDown(key);
    else
        target.OnKeyUp(key);
}

void CWidget::DispatchModifierChange(INativeEvent& native, std::uint64_t flags, std::uint64_t bit, int keyCode)
{
    // The exclusive or leaves the bits that changed. With Option held, 0x80000, pressing Shift
    // gives 0xA0000; the difference is 0x20000, so the Option call returns here and the Shift call
    // goes on.
    if (((flags ^ m_LastModifierFlags) & bit) == 0)
        return;
    Private::COSXModifierKeyEvent const key(&native, keyCode);
    IKeyboardTarget& target = GetKeyboardTarget();
    // The superclass is not called here, as DispatchNativeEvent does so once after both keys.
    if (!target.WantsKey(key))
        return;
    if ((flags & bit) != 0)
        target.OnKeyDown(key);
    else
        target.OnKeyUp(key);
}

void CWidget::OnTrackingEvent(IEvent const& event)
{
    INativeEvent* const native = event.GetNativeEvent();
    if (native == nullptr)
        return;
    std::int64_t const type = GetEventType(*native);
    // Entering is derived from moves, because being over the widget also depends on HitTestPoint.
    // Moving onto a spot that transparent graphics do not take therefore counts as leaving, though
    // the mouse is still inside the view.
    if (type == Platform::Cocoa::NSEventTypeMouseMoved)
    {
        Private::COSXMouseEvent const mouse(native, m_LeftButtonDown, m_RightButtonDown, m_OtherButtonDown);
        // Over a child or a view in front the mouse has left this widget, wherever its graphics
        // would take the point.
        if (IsViewHitByEvent(native->GetNSEvent()) && HitTestPoint(mouse.GetPosition()))
        {
            if (!m_MouseOver)
            {
                // Set before the calls, so that code they run already finds the new hover state;
                // leaving does the same.
                m_MouseOver = true;
                GetMouseTarget().OnMouseEnter(mouse);
                m_HoverEvent.Notify();
            }
            GetMouseTarget().OnMouseMove(mouse);
        }
        else if (m_MouseOver)
        {
            m_MouseOver = false;
            GetMouseTarget().OnMouseLeave(mouse);
            m_HoverEvent.Notify();
        }
    }
    else if (type == Platform::Cocoa::NSEventTypeMouseExited && m_MouseOver)
    {
        // The mouse can leave the view without a last move that misses it, so the exit ends the
        // hover too. The flag keeps this to one leave per enter.
        m_MouseOver = false;
        Private::CEvent const exited(native);
        GetMouseTarget().OnMouseLeave(exited);
        m_HoverEvent.Notify();
    }
}

void CWidget::OnDetached(IEvent const& event)
{
    Private::CEvent const detached(event.GetNativeEvent());
    // The target is told before the base class does its own part of the detaching.
    GetEventsTarget().OnNotify(detached);
    CWidgetBase::OnDetached(event);
}

void CWidget::OnViewFrameChanged()
{
    Private::COSXSizeEvent const size(GetSize());
    Platform::ObjC::Point const origin = SendNamed<Rect>(m_NativeView, Selectors::kFrame).m_Origin;
    Private::COSXPositionEvent const position(origin.m_X, origin.m_Y);
    IWidgetEventsTarget& target = GetEventsTarget();
    // Both are sent whichever of the two changed, so a target that needs to know has to compare
    // with its previous values.
    target.OnSize(size);
    target.OnMove(position);
}

void CWidget::OnHitTest(Private::COSXNativeHitTestEvent& event)
{
    CWidgetBase::OnHitTest(event);
    // Only an answer that names this very view is examined; a child view that was hit keeps its
    // answer.
    if (m_NativeView == nullptr || event.GetAnswer() != m_NativeView)
        return;
    auto* const data = static_cast<Private::COSXNativeHitTestEvent::CData*>(event.GetData());
    // Cocoa gives the hit-test point in the superview's coordinates, so it is converted to this
    // view's before the graphics see it.
    Platform::ObjC::Point const inView =
        SendNamed<Platform::ObjC::Point>(SendNamed<Object*>(m_NativeView, Selectors::kSuperview),
                                         Selectors::kConvertPointToView, data->m_Point, m_NativeView);
    // A null answer tells Cocoa that the view was not hit, so the search goes on to the views
    // behind it.
    if (!HitTestPoint(OSXGUIUtils::FromCocoaViewPoint(inView, m_NativeView)))
        data->m_Answer = nullptr;
}

bool CWidget::HasDefaultTargets()
{
    // Compares addresses: while both targets are the widget's own defaults, nobody has asked for
    // its input. Replacing either one is enough to make the widget take the focus.
    return &GetKeyboardTarget() == &m_DefaultKeyboardTarget && &GetMouseTarget() == &m_DefaultMouseTarget;
}

void CWidget::OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    // Without a target of its own the widget leaves the choice to the native class, such as a
    // control that handles its own keys.
    if (HasDefaultTargets())
        CallSuperImplementation(&event);
    else
        event.SetAnswer(Platform::ObjC::kYes);
}

void CWidget::OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget().OnFocusGained(event);
    // With default targets the event keeps the answer it came with; the same holds when the focus
    // is given up.
    if (!HasDefaultTargets())
        event.SetAnswer(Platform::ObjC::kYes);
}

void CWidget::OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget().OnFocusLost(event);
    if (!HasDefaultTargets())
        event.SetAnswer(Platform::ObjC::kYes);
}

void CWidget::OnEnableChanged(Private::COSXNativeBoolEvent& event)
{
    Private::COSXEnableEvent const enabled(&event);
    GetEventsTarget().OnEnable(enabled);
}
}
