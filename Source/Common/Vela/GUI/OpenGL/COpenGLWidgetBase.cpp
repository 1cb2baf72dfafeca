/*
 * Ties an NSOpenGLContext to a plain NSView and runs the subclass's Reshape and Render with that
 * context current. Creating the view makes the context and reads the driver's texts; the first
 * lockFocus attaches it and reshapes, each draw renders and flushes, and a changed frame reshapes
 * again. The view reaches its widget through an instance variable, cleared on detaching and
 * destruction because the view can outlive the widget. A null m_Context means no OpenGL: the
 * methods test for it or message nil, which does nothing.
 */
#include "Vela/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/OpenGL.h"
#include "Platform/OpenGL/Drawing.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXOwnerMethods.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <array>
#include <cstdint>

namespace Vela::GUI::OpenGL
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
using Platform::ObjC::Rect;
using Platform::ObjC::Selector;

// The class builder, the creation and both places that clear the back pointer must use this same
// name, as the variable is looked up by it.
char const* const kWidgetMember = "m_COpenGLWidgetBaseMember";

// The pixel formats tried in turn: multisampled with 4 samples, with 2, then without
// multisampling (and without NoRecovery), each double-buffered with a 32-bit depth buffer.
using CMultisampledAttributes = std::array<std::uint32_t, 10>;

// Attributes with a value are followed by it and flags stand alone. The closing 0 ends the list,
// since no length is passed with it.
CMultisampledAttributes GetMultisampledAttributes(std::uint32_t samples)
{
    return {Platform::Cocoa::NSOpenGLPFAAccelerated,
            Platform::Cocoa::NSOpenGLPFADoubleBuffer,
            Platform::Cocoa::NSOpenGLPFANoRecovery,
            Platform::Cocoa::NSOpenGLPFADepthSize,
            32,
            Platform::Cocoa::NSOpenGLPFASampleBuffers,
            1,
            Platform::Cocoa::NSOpenGLPFASamples,
            samples,
            0};
}

CMultisampledAttributes const kMultisampled = GetMultisampledAttributes(4);
CMultisampledAttributes const kFewerSamples = GetMultisampledAttributes(2);
std::uint32_t const kSingleSampled[] = {Platform::Cocoa::NSOpenGLPFAAccelerated,
                                        Platform::Cocoa::NSOpenGLPFADoubleBuffer, Platform::Cocoa::NSOpenGLPFADepthSize,
                                        32, 0};

// Null when no format fits the attributes; otherwise the caller owns the result and releases it.
Object* CreatePixelFormat(std::uint32_t const* attributes)
{
    return SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSOpenGLPixelFormat")),
                              Selectors::kInitWithAttributes, static_cast<void const*>(attributes));
}

// Compares exactly, so a move without a resize counts as a difference too.
bool operator!=(Rect const& first, Rect const& second)
{
    return first.m_Origin.m_X != second.m_Origin.m_X || first.m_Origin.m_Y != second.m_Origin.m_Y ||
           first.m_Size.m_Width != second.m_Size.m_Width || first.m_Size.m_Height != second.m_Size.m_Height;
}
}

// The Cocoa method that COpenGLWidgetBase adds to its view class.
struct COpenGLWidgetBaseMethods
{
    // Runs as the view's own method, so self is the view. Once the variable is cleared, member is
    // null and no widget is reached.
    static void LockFocus(Object* self, Selector selector)
    {
        void* member = nullptr;
        Platform::ObjC::GetInstanceVariable(self, kWidgetMember, member);
        OSXGUIUtils::DeliverOrSendSuper(static_cast<COpenGLWidgetBase*>(member), &COpenGLWidgetBase::LockFocus, self,
                                        selector);
    }
};

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    // Cleared first, so that a later lockFocus of a surviving view can't reach the destroyed
    // widget.
    if (m_NativeView != nullptr)
        Platform::ObjC::SetInstanceVariable(m_NativeView, kWidgetMember, nullptr);
    ReleaseContext();
}

// Can be called repeatedly: the pointer is null afterwards, and messages to nil do nothing.
void COpenGLWidgetBase::ReleaseContext()
{
    SendNamed<void>(m_Context, Selectors::kClearDrawable);
    SendNamed<void>(m_Context, Selectors::kRelease);
    m_Context = nullptr;
}

bool COpenGLWidgetBase::MakeCurrent()
{
    if (m_Context == nullptr)
        return false;
    SendNamed<void>(m_Context, Selectors::kMakeCurrentContext);
    // makeCurrentContext reports no result, so success is checked by asking which context is
    // current now.
    return Platform::Cocoa::GetCurrentOpenGLContext() == m_Context;
}

void COpenGLWidgetBase::ReleaseCurrent()
{
    // Without a context of its own the widget made nothing current, so it leaves the current
    // context alone.
    if (m_Context != nullptr)
        Platform::Cocoa::ClearCurrentOpenGLContext();
}

bool COpenGLWidgetBase::DoCreateInWidget(IWidget& parent)
{
    if (!CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSView"), "COpenGLWidgetBase"))
        return false;
    // Instance variables start out zeroed, so a lockFocus that arrives before this line finds no
    // widget.
    Platform::ObjC::SetInstanceVariable(m_NativeView, kWidgetMember, this);
    return true;
}

bool COpenGLWidgetBase::OnViewCreated(IWindowCreateEvent const& event)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    // Drops the context of an earlier view, which would leak if the pointer were simply
    // overwritten below.
    ReleaseContext();
    Object* format = nullptr;
    // The first format the system grants wins. If all three are refused, format and m_Context both
    // stay null.
    for (std::uint32_t const* attributes : {kMultisampled.data(), kFewerSamples.data(), kSingleSampled})
    {
        format = CreatePixelFormat(attributes);
        if (format != nullptr)
            break;
    }
    if (format != nullptr)
    {
        m_Context =
            SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSOpenGLContext")),
                               Selectors::kInitWithFormatShareContext, format, static_cast<Object*>(nullptr));
        // Balances the creation above; the context keeps what it needs of the format.
        SendNamed<void>(format, Selectors::kRelease);
    }
    m_ReshapedFrame = SendNamed<Rect>(m_NativeView, Selectors::kFrame);
    // Attached to no view yet, the context reads its driver's texts in an off-screen buffer.
    SendNamed<void>(m_Context, Selectors::kClearDrawable);
    if (MakeCurrent())
    {
        m_Vendor = Platform::OpenGL::GetDriverText(Platform::OpenGL::EDriverText::kVendor);
        m_Renderer = Platform::OpenGL::GetDriverText(Platform::OpenGL::EDriverText::kRenderer);
        m_Version = Platform::OpenGL::GetDriverText(Platform::OpenGL::EDriverText::kVersion);
        ReleaseCurrent();
    }
    return CWidget::OnViewCreated(event);
}

// Attaching waits until here because a context needs a view that is ready for drawing. After
// kClearDrawable the context has no view, so the test below attaches it again at the next
// lockFocus.
void COpenGLWidgetBase::LockFocus(INativeEvent& event)
{
    CallSuperImplementation(&event);
    if (m_Context == nullptr)
        return;
    if (SendNamed<Object*>(m_Context, Selectors::kView) != m_NativeView)
    {
        SendNamed<void>(m_Context, Selectors::kSetView, m_NativeView);
        // Recorded together with the Reshape below, so that a later notice with the same frame
        // doesn't repeat it.
        m_ReshapedFrame = SendNamed<Rect>(m_NativeView, Selectors::kFrame);
        if (MakeCurrent())
        {
            Reshape();
            ReleaseCurrent();
        }
    }
    SendNamed<void>(m_Context, Selectors::kUpdate);
}

// Relies on LockFocus having attached the context before the view draws. Render fills the back
// buffer, which shows only after the flush.
void COpenGLWidgetBase::Draw(Private::COSXNativeDrawEvent&)
{
    if (!MakeCurrent())
        return;
    Render();
    SendNamed<void>(m_Context, Selectors::kFlushBuffer);
    ReleaseCurrent();
}

void COpenGLWidgetBase::OnViewFrameChanged()
{
    CWidget::OnViewFrameChanged();
    Rect const frame = SendNamed<Rect>(m_NativeView, Selectors::kFrame);
    // Notices that leave the frame as Reshape last saw it stop here.
    if (m_Context == nullptr || !(frame != m_ReshapedFrame))
        return;
    m_ReshapedFrame = frame;
    // The context has to take up the view's new size before Reshape sets the viewport for it.
    SendNamed<void>(m_Context, Selectors::kUpdate);
    if (MakeCurrent())
    {
        Reshape();
        ReleaseCurrent();
    }
}

// Lets go of the view before the base class handles the detaching. The context itself lives on
// until the destructor or the next OnViewCreated releases it.
void COpenGLWidgetBase::OnDetached(IEvent const& event)
{
    if (m_NativeView != nullptr)
        Platform::ObjC::SetInstanceVariable(m_NativeView, kWidgetMember, nullptr);
    SendNamed<void>(m_Context, Selectors::kClearDrawable);
    CWidget::OnDetached(event);
}

Platform::ObjC::Class* COpenGLWidgetBase::BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name)
{
    Platform::ObjC::Class* const built = CWidget::BuildRuntimeClass(superclass, name);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kLockFocus),
                               COpenGLWidgetBaseMethods::LockFocus);
    // Objective-C accepts new instance variables only until a class is registered, so this belongs
    // in the building step.
    Platform::ObjC::AddInstanceVariable(built, kWidgetMember, sizeof(void*), 3);
    return built;
}
}
