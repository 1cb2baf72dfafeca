/*
 * Implements a node of the 3D scene tree: it draws itself and its children under nested
 * translations, and passes change notices up towards the root. A child's event runs
 * OnChildChanged, which fires this node's own event for the parent to receive in turn.
 */
#include "Vela/GUI/OpenGL/C3DObjectBase.h"

#include "Vela/GUI/OpenGL/I3DDrawing.h"

namespace Vela::GUI::OpenGL
{
void C3DObjectBase::SetVisible(bool visible)
{
    // The exchange stores the flag and yields the old one in a single atomic step, so setting the
    // same value twice notifies once.
    if (m_Visible.exchange(visible) == visible)
        return;
    m_ChangedEvent.Notify();
}

bool C3DObjectBase::IsVisible() const
{
    return m_Visible.load();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    float const stored = m_Opacity.load();
    if (!(opacity < stored || opacity > stored))
        return;
    m_Opacity.store(opacity);
    OnChildChanged();
}

float C3DObjectBase::GetOpacity() const
{
    return m_Opacity.load();
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_ChangedEvent.Notify();
}

void C3DObjectBase::Draw(I3DDrawing& drawing)
{
    drawing.PushMatrix();
    drawing.Translate(m_X, m_Y, m_Z);
    DrawContent(drawing);
    for (CChild const& child : m_Children)
    {
        if (child.object->IsVisible())
            child.object->Draw(drawing);
    }
    drawing.PopMatrix();
}

void C3DObjectBase::AddChild(std::unique_ptr<I3DObject> child)
{
    if (child == nullptr)
        return;
    // Fetched before the move below, which leaves the pointer null.
    Core::IEventProvider* const changes = &child->GetChangedEvent();
    m_Children.push_back({std::move(child), {changes, &m_ChangeCommand}});
    m_ChangedEvent.Notify();
}

void C3DObjectBase::OnChildChanged()
{
    // A hidden node stops its subtree's changes here.
    if (IsVisible())
        m_ChangedEvent.Notify();
}
}
