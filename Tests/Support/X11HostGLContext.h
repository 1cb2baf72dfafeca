#pragma once

#include "Support/X11TestHost.h"

#include <GL/glx.h>

namespace Platform::Cocoa::Testing
{
// A host that draws with OpenGL on the GUI thread: a context of its own on its own connection,
// current on a small pbuffer from construction until destruction.
class CX11HostGLContext
{
public:
    explicit CX11HostGLContext(Display* display)
        : m_Display(display)
    {
        int const attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
        int count = 0;
        GLXFBConfig* const configs = glXChooseFBConfig(m_Display, DefaultScreen(m_Display), attributes, &count);
        if (configs == nullptr)
            return;
        int const size[] = {GLX_PBUFFER_WIDTH, 4, GLX_PBUFFER_HEIGHT, 4, None};
        if (count > 0)
        {
            m_Buffer = glXCreatePbuffer(m_Display, configs[0], size);
            m_Context = glXCreateNewContext(m_Display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        }
        XFree(configs);
        m_Current = m_Context != nullptr && glXMakeContextCurrent(m_Display, m_Buffer, m_Buffer, m_Context) == True;
    }
    ~CX11HostGLContext()
    {
        if (m_Current)
            glXMakeContextCurrent(m_Display, None, None, nullptr);
        if (m_Context != nullptr)
            glXDestroyContext(m_Display, m_Context);
        if (m_Buffer != None)
            glXDestroyPbuffer(m_Display, m_Buffer);
    }
    CX11HostGLContext(CX11HostGLContext const&) = delete;
    CX11HostGLContext& operator=(CX11HostGLContext const&) = delete;

    // Whether it was made current.
    bool IsMade() const { return m_Current; }
    // Whether it is the thread's current context again, on its display and drawable.
    bool IsCurrent() const
    {
        return glXGetCurrentContext() == m_Context && glXGetCurrentDisplay() == m_Display &&
               glXGetCurrentDrawable() == m_Buffer;
    }

private:
    Display* m_Display;
    GLXPbuffer m_Buffer = None;
    GLXContext m_Context = nullptr;
    bool m_Current = false;
};
}
