/*
 * Gives two runtime classes C++ state and joins them to the window system's pixel formats,
 * contexts and drawables. An initialised format object holds a shared pixel format, which each
 * context made from it keeps as well. setView: enters a context in the list of attached contexts,
 * and from then on Follow makes, moves, hides or drops its drawable as the view changes. The
 * functions after the unnamed namespace walk that list when views or roots change or go. The list
 * and the current context sit in one static without a lock, so everything here belongs on the GUI
 * thread.
 */
#include "Platform/Cocoa/OpenGL.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
class CPixelFormatState : public Platform::ObjC::IObjectState
{
public:
    // Shared with the contexts made of it, which outlive the format.
    std::shared_ptr<IGLPixelFormat> m_Format;
};

class CContextState : public Platform::ObjC::IObjectState
{
public:
    ~CContextState() override;

    // Set once initWithFormat:shareContext: has succeeded, and not retained. While it is null the
    // state can't be taken for the current context.
    Object* m_Self = nullptr;
    // Kept because Follow may need it for a new drawable long after the format object has been
    // released.
    std::shared_ptr<IGLPixelFormat> m_Format;
    std::unique_ptr<IGLContext> m_Context;
    // Not retained: the view tells of its dealloc (ForgetOpenGLView).
    Object* m_View = nullptr;
    std::unique_ptr<IGLDrawable> m_Drawable;
    // The root that m_Drawable was made in; null exactly when m_Drawable is.
    IRootSurface* m_DrawableRoot = nullptr;
};

// The GUI thread's OpenGL state of this image: the contexts attached to views, the one made
// current last, and the pixel formats that tests have refused.
struct OpenGLState
{
    // Plain pointers, each state at most once: SetView detaches before it adds, and a state's
    // destructor takes it out.
    std::vector<CContextState*> m_Attached;
    // Not retained; the destructor of the context's state clears it, so it doesn't outlast the
    // context.
    Object* m_Current = nullptr;
    int m_Refusals = 0;
};

OpenGLState& GetOpenGLState()
{
    static OpenGLState s_State;
    return s_State;
}

std::unique_ptr<Platform::ObjC::IObjectState> MakePixelFormatState()
{
    return std::make_unique<CPixelFormatState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeContextState()
{
    return std::make_unique<CContextState>();
}

// The cast is unchecked, so the object must be an NSOpenGLContext. InitWithFormat tests its share
// argument before it comes here.
CContextState& GetContextState(Object* context)
{
    return *static_cast<CContextState*>(Platform::ObjC::GetObjectState(context));
}

// Leaves the view and the place in the list alone, so the next Follow can make a new drawable for
// the same attachment.
void DropDrawable(CContextState& state)
{
    if (state.m_Drawable == nullptr)
        return;
    // A context drawing into the window stops before the window goes.
    if (state.m_Self != nullptr && GetOpenGLState().m_Current == state.m_Self)
        ClearCurrentOpenGLContext();
    state.m_Drawable.reset();
    state.m_DrawableRoot = nullptr;
}

void Detach(CContextState& state)
{
    DropDrawable(state);
    state.m_View = nullptr;
    std::vector<CContextState*>& attached = GetOpenGLState().m_Attached;
    // This changes the shared list, so a loop that may end up here has to walk a copy of it.
    attached.erase(std::remove(attached.begin(), attached.end(), &state), attached.end());
}

// Puts the context's drawable where its view is in its root, shown while the view is; makes it
// in the view's root first, or drops it when the view left that root.
void Follow(CContextState& state)
{
    if (state.m_View == nullptr)
        return;
    PixelRect place;
    IRootSurface* const root = GetUsableWindowSystem() != nullptr ? GetViewRootSurface(state.m_View, place) : nullptr;
    // Example: a view moves from root A to root B. m_DrawableRoot is still A, so the drawable goes
    // and a new one is made in B below. A view without a root loses its drawable too, but its
    // context stays attached for a later Follow.
    if (state.m_Drawable != nullptr && (root != state.m_DrawableRoot || !state.m_Drawable->IsUsable()))
        DropDrawable(state);
    if (root == nullptr)
        return;
    if (state.m_Drawable == nullptr)
    {
        // On failure the context stays attached without a drawable, and the next Follow tries
        // again.
        state.m_Drawable = root->CreateGLDrawable(*state.m_Format, place);
        if (state.m_Drawable == nullptr)
            return;
        state.m_DrawableRoot = root;
        Object* const view = state.m_View;
        // The listener holds the bare view pointer, not the state. Detach drops the drawable
        // before m_View changes, so a drawable isn't kept for a view that its context has left.
        state.m_Drawable->SetExposeListener(
            [view] { Send<void>(view, Platform::ObjC::RegisterSelector("setNeedsDisplay:"), Platform::ObjC::kYes); });
    }
    state.m_Drawable->SetGeometry(place);
    state.m_Drawable->SetVisible(Send<Bool>(state.m_View, GetSelectors().m_IsHiddenOrHasHiddenAncestor) ==
                                 Platform::ObjC::kNo);
}

CContextState::~CContextState()
{
    Detach(*this);
    // Detach clears the current context only if there was a drawable. This covers a context made
    // current without one, before m_Context is destroyed.
    if (m_Self != nullptr && GetOpenGLState().m_Current == m_Self)
        ClearCurrentOpenGLContext();
}

// Fills the request from the list and answers false for an unknown attribute or a missing size.
// Example: 5, 12, 24, 0 asks for double buffering and a depth of 24; 12, 0 is refused, because the
// list ends where the size belongs.
bool ReadAttributes(std::uint32_t const* attributes, GLPixelFormatRequest& request)
{
    for (std::uint32_t const* item = attributes; *item != 0; ++item)
    {
        switch (*item)
        {
        case NSOpenGLPFADoubleBuffer:
            request.m_DoubleBuffer = true;
            break;
        case NSOpenGLPFAAccelerated:
        case NSOpenGLPFANoRecovery:
            break;
        case NSOpenGLPFAAlphaSize:
        case NSOpenGLPFADepthSize:
        case NSOpenGLPFAStencilSize:
        case NSOpenGLPFASampleBuffers:
        case NSOpenGLPFASamples:
        {
            std::uint32_t const attribute = *item;
            // Steps onto the value, so that the loop's own increment reaches the next attribute.
            // The test for zero keeps that increment from passing the end of the list.
            if (*++item == 0)
                return false;
            // Limited while still unsigned: 4294967295 becomes 256 rather than a negative int.
            int const value = static_cast<int>(std::min<std::uint32_t>(*item, 256));
            if (attribute == NSOpenGLPFAAlphaSize)
                request.m_AlphaSize = value;
            else if (attribute == NSOpenGLPFADepthSize)
                request.m_DepthSize = value;
            else if (attribute == NSOpenGLPFAStencilSize)
                request.m_StencilSize = value;
            else if (attribute == NSOpenGLPFASampleBuffers)
                request.m_SampleBuffers = value;
            else
                request.m_Samples = value;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// Ends a failed init: the caller gets nil and has no object left to release, so the reference is
// given up here.
Object* Refuse(Object* self)
{
    Send<void>(self, GetSelectors().m_Release);
    return nullptr;
}

Object* InitWithAttributes(Object* self, Selector, void const* attributes)
{
    OpenGLState& openGL = GetOpenGLState();
    // Comes before the arguments are looked at: after RefuseOpenGLPixelFormats(2) two calls fail
    // even with good lists, and the third is judged by its list.
    if (openGL.m_Refusals > 0)
    {
        --openGL.m_Refusals;
        return Refuse(self);
    }
    GLPixelFormatRequest request;
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (attributes == nullptr || windowSystem == nullptr ||
        !ReadAttributes(static_cast<std::uint32_t const*>(attributes), request))
        return Refuse(self);
    std::shared_ptr<IGLPixelFormat> format = windowSystem->CreateGLPixelFormat(request);
    if (format == nullptr)
        return Refuse(self);
    static_cast<CPixelFormatState*>(Platform::ObjC::GetObjectState(self))->m_Format = std::move(format);
    return self;
}

Object* InitWithFormat(Object* self, Selector, Object* format, Object* shared)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    auto* const formatState = IsInstanceOf(format, GetAppKitClasses().m_OpenGLPixelFormat)
                                  ? static_cast<CPixelFormatState*>(Platform::ObjC::GetObjectState(format))
                                  : nullptr;
    // Sharing is optional: an argument of another class just means no shared context, while a
    // wrong format makes the init fail.
    IGLContext* const sharedContext =
        IsInstanceOf(shared, GetAppKitClasses().m_OpenGLContext) ? GetContextState(shared).m_Context.get() : nullptr;
    if (windowSystem == nullptr || formatState == nullptr)
        return Refuse(self);
    CContextState& state = GetContextState(self);
    state.m_Context = windowSystem->CreateGLContext(*formatState->m_Format, sharedContext);
    if (state.m_Context == nullptr)
        return Refuse(self);
    // Only set after the last failure path, so a refused object is released with a null m_Self.
    state.m_Self = self;
    state.m_Format = formatState->m_Format;
    return self;
}

void SetView(Object* self, Selector, Object* view)
{
    CContextState& state = GetContextState(self);
    if (state.m_Context == nullptr || GetViewState(view) == nullptr)
        return;
    // A context has one view at a time, so the old attachment goes first, even when the same view
    // is set again. An argument that is no view returned above and left the old one in place.
    Detach(state);
    state.m_View = view;
    GetOpenGLState().m_Attached.push_back(&state);
    Follow(state);
}

Object* GetView(Object* self, Selector)
{
    return GetContextState(self).m_View;
}

void Update(Object* self, Selector)
{
    Follow(GetContextState(self));
}

void ClearDrawable(Object* self, Selector)
{
    Detach(GetContextState(self));
}

void MakeCurrentContext(Object* self, Selector)
{
    CContextState& state = GetContextState(self);
    if (state.m_Context == nullptr || GetUsableWindowSystem() == nullptr)
        return;
    // Without a drawable the context is made current with null. If the call fails, m_Current keeps
    // naming the earlier context.
    if (state.m_Context->MakeCurrent(state.m_Drawable.get()))
        GetOpenGLState().m_Current = self;
}

void FlushBuffer(Object* self, Selector)
{
    CContextState& state = GetContextState(self);
    if (state.m_Drawable != nullptr && GetOpenGLState().m_Current == self)
        state.m_Context->FlushDrawable(*state.m_Drawable);
}
}

void ClearCurrentOpenGLContext()
{
    // Reset before the window system is asked for, so the record is cleared even when none is
    // usable.
    GetOpenGLState().m_Current = nullptr;
    if (IWindowSystem* const windowSystem = GetUsableWindowSystem())
        windowSystem->ClearCurrentGLContext();
}

Object* GetCurrentOpenGLContext()
{
    return GetOpenGLState().m_Current;
}

void RefuseOpenGLPixelFormats(int count)
{
    // Replaces what was left of an earlier count; a negative count acts as 0.
    GetOpenGLState().m_Refusals = std::max(count, 0);
}

void FollowOpenGLViews()
{
    std::vector<CContextState*> const attached = GetOpenGLState().m_Attached;
    for (CContextState* state : attached)
        Follow(*state);
}

void ForgetOpenGLView(Object* view)
{
    // A copy, because Detach erases from the shared list during the loop.
    std::vector<CContextState*> const attached = GetOpenGLState().m_Attached;
    for (CContextState* state : attached)
    {
        if (state->m_View == view)
            Detach(*state);
    }
}

void ForgetOpenGLRoot(IRootSurface* surface)
{
    // The list itself will do here, since DropDrawable doesn't change it. The contexts stay
    // attached and get a drawable again once Follow finds their view in a root.
    for (CContextState* state : GetOpenGLState().m_Attached)
    {
        if (state->m_DrawableRoot == surface)
            DropDrawable(*state);
    }
}

void BuildOpenGLClasses(AppKitClasses& classes)
{
    Class* const nsObject = Platform::ObjC::FindClass("NSObject");
    classes.m_OpenGLPixelFormat = Platform::ObjC::AllocateClass(nsObject, "NSOpenGLPixelFormat");
    Platform::ObjC::SetInstanceStateMaker(classes.m_OpenGLPixelFormat, MakePixelFormatState);
    Platform::ObjC::AddTypedMethods(classes.m_OpenGLPixelFormat, {{"initWithAttributes:", InitWithAttributes}});
    Platform::ObjC::RegisterClass(classes.m_OpenGLPixelFormat);

    classes.m_OpenGLContext = Platform::ObjC::AllocateClass(nsObject, "NSOpenGLContext");
    Platform::ObjC::SetInstanceStateMaker(classes.m_OpenGLContext, MakeContextState);
    Platform::ObjC::AddTypedMethods(classes.m_OpenGLContext, {{"initWithFormat:shareContext:", InitWithFormat},
                                                              {"setView:", SetView},
                                                              {"view", GetView},
                                                              {"update", Update},
                                                              {"clearDrawable", ClearDrawable},
                                                              {"makeCurrentContext", MakeCurrentContext},
                                                              {"flushBuffer", FlushBuffer}});
    Platform::ObjC::RegisterClass(classes.m_OpenGLContext);
}
}
