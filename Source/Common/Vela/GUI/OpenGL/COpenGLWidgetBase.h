#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI::OpenGL
{
// The native widget that hosts an OpenGL context: double-buffered, depth-buffered and, where
// the system offers it, multisampled. It draws nothing itself; it makes the context with its
// view, attaches it at the view's first drawing, and around every drawing pass and frame change
// makes it current, calls Reshape or Render, shows the frame and leaves it current no longer.
// Without any pixel format (no OpenGL at all) every context and OpenGL step is skipped: the
// widget draws nothing and its texts stay empty.
// Thread: GUI.
class COpenGLWidgetBase : public CWidget
{
public:
    COpenGLWidgetBase();
    // Detaches and releases the context before the view goes.
    ~COpenGLWidgetBase() override;

    // The driver's texts, read once when the context was made; empty before and without one.
    char const* GetGLVendor() const { return m_Vendor.GetString(); }
    char const* GetGLVersion() const { return m_Version.GetString(); }
    char const* GetGLRenderer() const { return m_Renderer.GetString(); }

    // Makes the context current for OpenGL calls outside Reshape and Render; false without a
    // context. Each call is paired with ReleaseCurrent.
    bool MakeCurrent();
    // Leaves no context of this image current (the host's is current again).
    void ReleaseCurrent();

protected:
    // The viewport, projection and state for the view's size; the context is current. Called
    // when the context was just attached to the view and after every change of its frame.
    virtual void Reshape() = 0;
    // One frame; the context is current, and the frame is shown when it returns.
    virtual void Render() = 0;

    // A view of the class "COpenGLWidgetBase" under NSView in the parent's view.
    bool DoCreateInWidget(IWidget& parent) override;
    // Makes the pixel format (the multisampled one, else with fewer samples, else without),
    // the context and the three texts, then asks the events target.
    bool OnViewCreated(IWindowCreateEvent const& event) override;
    // Renders the whole view; no 2D drawing.
    void Draw(Private::COSXNativeDrawEvent& event) override;
    void OnViewFrameChanged() override;
    // Lets the context go from the view, which may outlive this widget.
    void OnDetached(IEvent const& event) override;
    // Adds lockFocus and the back pointer "m_COpenGLWidgetBaseMember".
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override;

private:
    // lockFocus of the view: attaches the context at the first drawing, then follows the view.
    void LockFocus(INativeEvent& event);
    void ReleaseContext();

    Platform::ObjC::Object* m_Context = nullptr;
    Vela::Core::CCharString m_Vendor;
    Vela::Core::CCharString m_Version;
    Vela::Core::CCharString m_Renderer;
    // The view's frame when Reshape last saw it: creation's own frame notice changes nothing.
    Platform::ObjC::Rect m_ReshapedFrame;

    // The Cocoa method of the view class reaches LockFocus.
    friend struct COpenGLWidgetBaseMethods;
};
}
