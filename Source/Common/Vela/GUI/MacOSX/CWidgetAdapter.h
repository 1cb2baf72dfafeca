#pragma once

#include "Vela/GUI/IObjectAdapter.h"
#include "Vela/GUI/MacOSX/CWidgetBase.h"

namespace Vela::GUI
{
// A widget over a view the framework did not create: the host's view that the editor opens
// in, a foreign subview or superview met while walking the tree. It switches the view to a
// run-time subclass of the view's own class that carries the widget base's methods, and records
// the view in the view-to-adapter table, where GetWidgetFromView finds it (the view has no room
// for a back pointer). Adapters own themselves: one is deleted when its view deallocates, or at
// the image's unload by the live-adapter list, which detaches it first; users never delete one.
// Thread: GUI; the table and the live list take their own locks.
class CWidgetAdapter : public CWidgetBase, public IObjectAdapter
{
public:
    // Takes the view over, unless a widget has it already (the adapter then has no view), and
    // joins the live-adapter list.
    explicit CWidgetAdapter(Platform::ObjC::Object* view);
    // Gives a view still attached back first.
    ~CWidgetAdapter() override;

    // The widget behind the view, or a new adapter of it; null for nil and for an object that
    // is no view.
    static IWidget* GetWidgetForView(Platform::ObjC::Object* view);
    // Thread: any. Takes the table's lock.
    static CWidgetAdapter* FindAdapter(Platform::ObjC::Object* view);
    // Thread: any. Takes the table's lock.
    static void Unregister(Platform::ObjC::Object* view);

    // Stops observing, switches the view back to its own class and forgets it.
    void Detach() override;
    // The foreign view is not the framework's to remove: fires the destroy event and detaches.
    void Destroy() override;
    // Foreign views draw themselves.
    void SetDrawBufferMode(int) override {}

protected:
    // Switches the view back, then lets its own class deallocate it; deletes the adapter.
    void DetachNativeObject(INativeEvent& event) override;

private:
    void Attach(Platform::ObjC::Object* view);
};
}
