#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/OpenGL/I3DObject.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Vela::GUI::OpenGL
{
// The common part of the 3D objects: visibility, opacity, position, the children it owns and
// draws after its own content inside its translation, and the change event that passes its
// children's changes on while it is visible. Derived objects subscribe the change command to
// the viewers they draw from. The parent (at the top, the 3D object viewer) owns the object.
// Thread: GUI, except where I3DObject says otherwise.
class C3DObjectBase : public I3DObject
{
public:
    C3DObjectBase(C3DObjectBase const&) = delete;
    C3DObjectBase& operator=(C3DObjectBase const&) = delete;

    // Fires the change event when the flag changes, hiding included.
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    // Fires the change event when the opacity changes while the object is visible. A NaN never
    // differs from the stored opacity, and is not stored.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    // Always fires the change event, the same position again included.
    void SetPosition(float x, float y, float z) override;
    // Saves the transformation, moves to the position, draws the content and then each visible
    // child in the order added, and gives the transformation back.
    void Draw(I3DDrawing& drawing) override;
    // Subscribes to the child's change event and fires its own.
    void AddChild(std::unique_ptr<I3DObject> child) override;
    Core::IEventProvider& GetChangedEvent() override { return m_ChangedEvent; }

protected:
    // Visible, opaque, at the origin, without children.
    C3DObjectBase() = default;

    // The object's own drawing in its own coordinates.
    // Thread: GUI (the view's drawing pass).
    virtual void DrawContent(I3DDrawing& drawing) = 0;
    // Fires the change event when the object is visible: what the change command runs, and what
    // a derived object's own setters call.
    // Thread: the caller's; the change event fires on it.
    void OnChildChanged();
    // Runs OnChildChanged; a derived object subscribes it to the events of the viewers it
    // draws from, through subscriptions that end before the command.
    Core::ICommand& GetChangeCommand() { return m_ChangeCommand; }

private:
    // A child, and the subscription that passes its changes on; the subscription ends first.
    struct CChild
    {
        std::unique_ptr<I3DObject> object;
        Core::CSubscription changes;
    };

    Core::TCommand<C3DObjectBase> m_ChangeCommand{&C3DObjectBase::OnChildChanged, this};
    // Published properties may write these from another thread while the view draws.
    std::atomic<float> m_Opacity{1.0f};
    std::atomic<bool> m_Visible{true};
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    Core::CEventProvider m_ChangedEvent;
    std::vector<CChild> m_Children;
};
}
