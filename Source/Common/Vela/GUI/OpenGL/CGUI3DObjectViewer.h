#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/OpenGL/COpenGLWidget.h"
#include "Vela/GUI/OpenGL/I3DObject.h"

#include <memory>

namespace Vela::GUI::OpenGL
{
// The skin's 3D view: a 3D view whose scene is a tree of 3D objects under one root, which it
// owns. Any change in the tree that shows redraws the view; a hidden root leaves only the
// cleared background.
// Thread: GUI, except the redraw that a change in the tree asks for, which may come from any
// thread (Invalidate posts it to the GUI thread).
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
    // Takes the root (an empty group in place of a null one) and follows its change event.
    explicit CGUI3DObjectViewer(std::unique_ptr<I3DObject> object);
    // Deletes the root and with it every object of the scene.
    ~CGUI3DObjectViewer() override;

    I3DObject& GetObject() { return *m_Object; }

protected:
    // The root through the view's transformation, when it is visible.
    void DrawScene() override;

private:
    // Thread: any; the redraw reaches the GUI thread.
    void Redraw();

    std::unique_ptr<I3DObject> m_Object;
    Core::TCommand<CGUI3DObjectViewer> m_RedrawCommand{&CGUI3DObjectViewer::Redraw, this};
    Core::CSubscription m_RedrawSubscription;
};
}
