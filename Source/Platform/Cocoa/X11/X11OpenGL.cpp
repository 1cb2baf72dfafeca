/*
 * Picks a GLX framebuffer configuration for a request, then makes contexts and child windows that
 * match it. The pixel format carries both the configuration, which contexts and their pbuffers are
 * created from, and its visual, which the windows need. Two statics are shared by the contexts:
 * the set of live ones, and a record of what was current before them. Making a context current
 * fills that record when something foreign is displaced, and clearing puts it back and empties it.
 * Constructors that fail leave a null handle behind, which the factory functions test in order to
 * return null.
 */
#include "Platform/Cocoa/X11/X11OpenGL.h"

#include <GL/glx.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
// GLX's current state of the GUI thread before the first of this image's contexts was made
// current on it: the host's, which may draw with OpenGL on the same thread, or none.
struct ForeignCurrent
{
    // Tells "nothing was current" from "nothing recorded yet": a saved record with a null context
    // is valid and means that nothing is to be restored.
    bool m_Saved = false;
    Display* m_Display = nullptr;
    GLXDrawable m_Draw = None;
    GLXDrawable m_Read = None;
    GLXContext m_Context = nullptr;
};

ForeignCurrent s_Foreign;
// This image's contexts that live.
std::set<GLXContext> s_Contexts;

// Null counts as not ours, so a thread with no current context is recorded by MakeCurrent in the
// same way as one with a foreign context.
bool IsOurs(GLXContext context)
{
    return context != nullptr && s_Contexts.count(context) != 0;
}

// Holds the visual by value, because CreateX11GLPixelFormat frees the structure that GLX returned
// as soon as the format is made.
class CX11GLPixelFormat : public IGLPixelFormat
{
public:
    CX11GLPixelFormat(GLXFBConfig config, XVisualInfo const& visual)
        : m_Config(config)
        , m_Visual(visual)
    {
    }

    GLXFBConfig const m_Config;
    XVisualInfo const m_Visual;
};

// A query that fails reads as 0, so such a configuration counts as having no depth bits, or as
// single-buffered.
int GetConfigValue(Display* display, GLXFBConfig config, int attribute)
{
    int value = 0;
    return glXGetFBConfigAttrib(display, config, attribute, &value) == Success ? value : 0;
}

// The configuration's depth bits are better for the request than the best so far: the deepest
// up to the one asked, else the shallowest above it.
bool IsBetterDepth(int depth, int best, int asked)
{
    // Both within the request: more bits win. With 24 asked, 24 replaces 16. An equal depth does
    // not replace the best, so the earlier configuration in GLX's order stays.
    if (depth <= asked && best <= asked)
        return depth > best;
    // Both above the request: fewer bits win. With 16 asked, 24 replaces 32.
    if (depth > asked && best > asked)
        return depth < best;
    // Just one of the two exceeds the request, and the other wins. With 24 asked, 32 does not
    // replace 16, but 16 replaces 32.
    return depth <= asked;
}

class CX11GLDrawable : public IGLDrawable, public IX11EventTarget
{
public:
    // Returns early with no window when the parent cannot be read; IsUsable is then false. The new
    // window stays unmapped until SetVisible.
    CX11GLDrawable(CX11Connection& connection, Window parent, CX11GLPixelFormat const& format,
                   PixelRect const& geometry)
        : m_Connection(connection)
    {
        Display* const display = m_Connection.GetDisplay();
        CX11ErrorGuard const guard(m_Connection);
        XWindowAttributes parentAttributes{};
        if (XGetWindowAttributes(display, parent, &parentAttributes) == 0)
            return;
        // A window needs a colormap of its own visual, and the format's visual may differ from the
        // parent's.
        m_Colormap = XCreateColormap(display, parentAttributes.root, format.m_Visual.visual, AllocNone);
        XSetWindowAttributes attributes{};
        attributes.colormap = m_Colormap;
        // Needed when the depth differs from the parent's: the default border is copied from the
        // parent, and the server refuses that with a match error.
        attributes.border_pixel = 0;
        // No background: the server leaves what was there until the next frame is shown.
        attributes.background_pixmap = None;
        // Input goes on to the root's window, which takes it for the view under the pointer.
        attributes.event_mask = ExposureMask | StructureNotifyMask;
        m_Window =
            XCreateWindow(display, parent, geometry.m_X, geometry.m_Y, unsigned(ToSide(geometry.m_Width)),
                          unsigned(ToSide(geometry.m_Height)), 0, format.m_Visual.depth, InputOutput,
                          format.m_Visual.visual, CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
        if (m_Window != None)
            m_Connection.Register(m_Window, this);
        // Kept as asked, without the clamping applied to the window itself, so that SetVisible can
        // still tell an empty view from a one-pixel one.
        m_Geometry = geometry;
    }
    ~CX11GLDrawable() override
    {
        // Comes before the check of the connection, since its table would otherwise keep a pointer
        // to a destroyed object even when the server is gone.
        if (m_Window != None)
            m_Connection.Unregister(m_Window);
        if (!m_Connection.IsAlive())
            return;
        CX11ErrorGuard const guard(m_Connection);
        if (m_Window != None && !m_Dead)
            XDestroyWindow(m_Connection.GetDisplay(), m_Window);
        // The colormap is a resource apart from the window, so it is freed even when the window
        // has already been destroyed.
        if (m_Colormap != None)
            XFreeColormap(m_Connection.GetDisplay(), m_Colormap);
    }
    CX11GLDrawable(CX11GLDrawable const&) = delete;
    CX11GLDrawable& operator=(CX11GLDrawable const&) = delete;

    Window GetWindow() const { return m_Window; }

    void SetGeometry(PixelRect const& geometry) override
    {
        if (!IsUsable())
            return;
        if (geometry.m_X == m_Geometry.m_X && geometry.m_Y == m_Geometry.m_Y &&
            geometry.m_Width == m_Geometry.m_Width && geometry.m_Height == m_Geometry.m_Height)
            return;
        m_Geometry = geometry;
        CX11ErrorGuard const guard(m_Connection);
        XMoveResizeWindow(m_Connection.GetDisplay(), m_Window, geometry.m_X, geometry.m_Y,
                          unsigned(ToSide(geometry.m_Width)), unsigned(ToSide(geometry.m_Height)));
    }

    void SetVisible(bool visible) override
    {
        // An empty view shows nothing, and X has no window of that size.
        bool const mapped = visible && m_Geometry.m_Width > 0 && m_Geometry.m_Height > 0;
        // The mapped state is the last one requested, not one reported by the server; asking for
        // it again sends nothing.
        if (!IsUsable() || mapped == m_Mapped)
            return;
        m_Mapped = mapped;
        CX11ErrorGuard const guard(m_Connection);
        if (mapped)
            XMapWindow(m_Connection.GetDisplay(), m_Window);
        else
            XUnmapWindow(m_Connection.GetDisplay(), m_Window);
    }

    void SetExposeListener(ExposeListener listener) override { m_ExposeListener = std::move(listener); }

    bool IsUsable() const override { return m_Window != None && !m_Dead && m_Connection.IsAlive(); }

    void HandleEvent(XEvent const& event) override
    {
        if (event.type == DestroyNotify && event.xdestroywindow.window == m_Window)
            m_Dead = true;
        // The last of a series of exposures asks for one frame.
        if (event.type == Expose && event.xexpose.count == 0 && m_ExposeListener)
        {
            // The listener may replace itself or destroy this drawable while it runs, so a copy is
            // called and no member is touched afterwards.
            ExposeListener const copy = m_ExposeListener;
            copy();
        }
    }

    void MarkDead() override { m_Dead = true; }

private:
    // X refuses a side of zero, and larger sides may not fit the protocol's 16-bit fields: 0
    // becomes 1, and 40000 becomes 32767.
    static int ToSide(int side) { return std::clamp(side, 1, 32767); }

    CX11Connection& m_Connection;
    ExposeListener m_ExposeListener;
    Window m_Window = None;
    Colormap m_Colormap = None;
    PixelRect m_Geometry;
    bool m_Mapped = false;
    bool m_Dead = false;
};

class CX11GLContext : public IGLContext
{
public:
    CX11GLContext(CX11Connection& connection, CX11GLPixelFormat const& format, GLXContext shared)
        : m_Connection(connection)
        , m_Config(format.m_Config)
    {
        CX11ErrorGuard const guard(m_Connection);
        // The context shares objects such as textures with the given one, or with none when that
        // is null. Only a context that was made enters the set of live ones.
        m_Context = glXCreateNewContext(m_Connection.GetDisplay(), m_Config, GLX_RGBA_TYPE, shared, True);
        if (m_Context != nullptr)
            s_Contexts.insert(m_Context);
    }
    ~CX11GLContext() override
    {
        if (m_Context == nullptr)
            return;
        // Must come before the erase below: ClearCurrentX11GLContext acts only while the current
        // context is still in the set, and otherwise the displaced context would not be put back.
        if (glXGetCurrentContext() == m_Context)
            ClearCurrentX11GLContext(m_Connection);
        s_Contexts.erase(m_Context);
        if (!m_Connection.IsAlive())
            return;
        CX11ErrorGuard const guard(m_Connection);
        if (m_Buffer != None)
            glXDestroyPbuffer(m_Connection.GetDisplay(), m_Buffer);
        glXDestroyContext(m_Connection.GetDisplay(), m_Context);
    }
    CX11GLContext(CX11GLContext const&) = delete;
    CX11GLContext& operator=(CX11GLContext const&) = delete;

    bool IsMade() const { return m_Context != nullptr; }
    GLXContext GetContext() const { return m_Context; }

    // Binds the context to a drawable's window, or to its own pbuffer when there is no drawable.
    // The drawable must come from CreateX11GLDrawable, as the cast is unchecked. Returns false,
    // leaving the current context as it was, when there is no target.
    bool MakeCurrent(IGLDrawable* drawable) override
    {
        if (!m_Connection.IsAlive())
            return false;
        Display* const display = m_Connection.GetDisplay();
        CX11ErrorGuard const guard(m_Connection);
        GLXDrawable target = None;
        if (drawable != nullptr)
        {
            if (!drawable->IsUsable())
                return false;
            target = static_cast<CX11GLDrawable*>(drawable)->GetWindow();
        }
        else
        {
            // Made on the first call without a drawable, then kept until the context is destroyed.
            if (m_Buffer == None)
            {
                int const size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
                m_Buffer = glXCreatePbuffer(display, m_Config, size);
            }
            target = m_Buffer;
        }
        if (target == None)
            return false;
        GLXContext const current = glXGetCurrentContext();
        // Read before the switch, because GLX would afterwards report our own context. Going from
        // one of ours to another records nothing, so the first record survives.
        if (!IsOurs(current) && !s_Foreign.m_Saved)
        {
            s_Foreign.m_Saved = true;
            s_Foreign.m_Context = current;
            s_Foreign.m_Display = current != nullptr ? glXGetCurrentDisplay() : nullptr;
            s_Foreign.m_Draw = current != nullptr ? glXGetCurrentDrawable() : None;
            s_Foreign.m_Read = current != nullptr ? glXGetCurrentReadDrawable() : None;
        }
        return glXMakeContextCurrent(display, target, target, m_Context) == True;
    }

    void FlushDrawable(IGLDrawable& drawable) override
    {
        // Both ways of finishing a frame work on the commands of the current context, so nothing
        // is done while another one is current.
        if (!drawable.IsUsable() || glXGetCurrentContext() != m_Context)
            return;
        CX11ErrorGuard const guard(m_Connection);
        // A double-buffered frame appears by swapping. A single-buffered one is already drawn in
        // the window, and only its pending commands have to complete.
        if (GetConfigValue(m_Connection.GetDisplay(), m_Config, GLX_DOUBLEBUFFER) != 0)
            glXSwapBuffers(m_Connection.GetDisplay(), static_cast<CX11GLDrawable&>(drawable).GetWindow());
        else
            glFinish();
    }

private:
    CX11Connection& m_Connection;
    GLXFBConfig const m_Config;
    GLXContext m_Context = nullptr;
    GLXPbuffer m_Buffer = None;
};
}

std::unique_ptr<IGLPixelFormat> CreateX11GLPixelFormat(CX11Connection& connection, GLPixelFormatRequest const& request)
{
    if (!connection.IsAlive())
        return nullptr;
    Display* const display = connection.GetDisplay();
    CX11ErrorGuard const guard(connection);
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase) == False)
        return nullptr;
    // Depth is asked as "at least 1" rather than as the requested size, so that shallower
    // configurations remain candidates for the loop below: a request for 32 can still get 24. The
    // window and pbuffer bits are both required because a context may be bound to either. Negative
    // sizes count as 0.
    int const attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT | GLX_PBUFFER_BIT,
                              GLX_X_VISUAL_TYPE,
                              GLX_TRUE_COLOR,
                              GLX_RED_SIZE,
                              1,
                              GLX_GREEN_SIZE,
                              1,
                              GLX_BLUE_SIZE,
                              1,
                              GLX_DOUBLEBUFFER,
                              request.m_DoubleBuffer ? True : False,
                              GLX_DEPTH_SIZE,
                              request.m_DepthSize > 0 ? 1 : 0,
                              GLX_ALPHA_SIZE,
                              std::max(request.m_AlphaSize, 0),
                              GLX_STENCIL_SIZE,
                              std::max(request.m_StencilSize, 0),
                              GLX_SAMPLE_BUFFERS,
                              std::max(request.m_SampleBuffers, 0),
                              GLX_SAMPLES,
                              std::max(request.m_Samples, 0),
                              None};
    int count = 0;
    GLXFBConfig* const configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    std::unique_ptr<IGLPixelFormat> chosen;
    int bestDepth = -1;
    for (int index = 0; index < count; ++index)
    {
        // Without a depth request each candidate counts as 0, none beats another, and the first
        // one with a visual is taken.
        int const depth = request.m_DepthSize > 0 ? GetConfigValue(display, configs[index], GLX_DEPTH_SIZE) : 0;
        if (chosen != nullptr && !IsBetterDepth(depth, bestDepth, request.m_DepthSize))
            continue;
        XVisualInfo* const visual = glXGetVisualFromFBConfig(display, configs[index]);
        // A configuration without an X visual cannot be used to create a window.
        if (visual == nullptr)
            continue;
        chosen = std::make_unique<CX11GLPixelFormat>(configs[index], *visual);
        bestDepth = depth;
        XFree(visual);
    }
    // Frees only the array; the configuration handles copied out of it remain valid.
    if (configs != nullptr)
        XFree(configs);
    return chosen;
}

std::unique_ptr<IGLContext> CreateX11GLContext(CX11Connection& connection, IGLPixelFormat const& format,
                                               IGLContext* shared)
{
    if (!connection.IsAlive())
        return nullptr;
    // Both the format and the shared context must come from this backend's factories, as the casts
    // are unchecked.
    auto const* const sharedContext = static_cast<CX11GLContext*>(shared);
    auto context = std::make_unique<CX11GLContext>(connection, static_cast<CX11GLPixelFormat const&>(format),
                                                   sharedContext != nullptr ? sharedContext->GetContext() : nullptr);
    return context->IsMade() ? std::move(context) : nullptr;
}

std::unique_ptr<IGLDrawable> CreateX11GLDrawable(CX11Connection& connection, Window parent,
                                                 IGLPixelFormat const& format, PixelRect const& geometry)
{
    if (!connection.IsAlive())
        return nullptr;
    auto drawable =
        std::make_unique<CX11GLDrawable>(connection, parent, static_cast<CX11GLPixelFormat const&>(format), geometry);
    return drawable->IsUsable() ? std::move(drawable) : nullptr;
}

void ClearCurrentX11GLContext(CX11Connection& connection)
{
    // A foreign context, or none, is left alone, which makes repeated calls harmless.
    if (!IsOurs(glXGetCurrentContext()))
        return;
    // The record is emptied before restoring, so the next MakeCurrent records afresh what it
    // displaces.
    ForeignCurrent const foreign = s_Foreign;
    s_Foreign = ForeignCurrent();
    // The foreign context is restored through the display it was current on, so this does not
    // depend on our connection being alive.
    if (foreign.m_Context != nullptr)
    {
        glXMakeContextCurrent(foreign.m_Display, foreign.m_Draw, foreign.m_Read, foreign.m_Context);
        return;
    }
    if (!connection.IsAlive())
        return;
    CX11ErrorGuard const guard(connection);
    glXMakeContextCurrent(connection.GetDisplay(), None, None, nullptr);
}
}
