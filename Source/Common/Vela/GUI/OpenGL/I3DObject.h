#pragma once

#include "Vela/Core/IEventProvider.h"

#include <memory>

namespace Vela::GUI::OpenGL
{
class I3DDrawing;

// One node of a 3D view's scene: whether and how opaque it shows, where its coordinate system
// lies in its parent's, what it draws, the children it owns, and the event that tells the view
// to draw again.
class I3DObject
{
public:
    virtual ~I3DObject() = default;

    // Thread: GUI, or the thread of a published property's writer; a change fires the change
    // event on that thread.
    virtual void SetVisible(bool visible) = 0;
    // Thread: any.
    virtual bool IsVisible() const = 0;
    // The alpha of the object's own colours, 0 transparent to 1 opaque, not limited.
    // Thread: GUI, or the thread of a published property's writer; a change fires the change
    // event on that thread.
    virtual void SetOpacity(float opacity) = 0;
    // Thread: any.
    virtual float GetOpacity() const = 0;
    // The offset of the object's coordinate system from its parent's.
    // Thread: GUI.
    virtual void SetPosition(float x, float y, float z) = 0;
    // Draws the object and its visible children in its coordinate system. Whether the object
    // itself is visible is its caller's question.
    // Thread: GUI (the view's drawing pass).
    virtual void Draw(I3DDrawing& drawing) = 0;
    // Appends a child, drawn after those added before; a null child is ignored.
    // Thread: GUI.
    virtual void AddChild(std::unique_ptr<I3DObject> child) = 0;
    // Fired when the object or a descendant changed in a way that shows, on the thread of the
    // change.
    // Thread: GUI (subscribing).
    virtual Core::IEventProvider& GetChangedEvent() = 0;
};
}
