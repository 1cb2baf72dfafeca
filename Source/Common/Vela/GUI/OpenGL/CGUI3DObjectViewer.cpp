#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Vela/GUI/OpenGL/C3DCompositeObject.h"
#include "Vela/GUI/OpenGL/C3DGLDrawing.h"

namespace Vela::GUI::OpenGL
{
CGUI3DObjectViewer::CGUI3DObjectViewer(std::unique_ptr<I3DObject> object)
    : m_Object(object != nullptr ? std::move(object) : std::make_unique<C3DCompositeObject>())
{
    m_RedrawSubscription.Subscribe(&m_Object->GetChangedEvent(), &m_RedrawCommand);
}

// The subscription ends before the object goes, which is before the widget's own parts go.
CGUI3DObjectViewer::~CGUI3DObjectViewer() = default;

void CGUI3DObjectViewer::DrawScene()
{
    if (!m_Object->IsVisible())
        return;
    C3DGLDrawing drawing;
    m_Object->Draw(drawing);
}

void CGUI3DObjectViewer::Redraw()
{
    Invalidate();
}
}
