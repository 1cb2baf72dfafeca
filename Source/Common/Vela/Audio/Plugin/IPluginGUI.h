#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

#include <cstdint>

namespace Vela::Core
{
class IEventProvider;
}

namespace Vela::Audio::Plugin
{
class IPluginGUIConnections;

// The plug-in's editor as the engine and the host wrapper see it. The product unit
// creates it, the engine owns it and deletes it after its shut-down has disconnected it,
// and the wrapper's editor only borrows it. Its serialisable side is the GUI state that
// the engine keeps under "GUI" in the plug-in state; reading an empty memory data object
// resets that state.
class IPluginGUI : public virtual Vela::Serialization::ISerialize, public virtual Vela::Serialization::IDeSerialize
{
public:
    // Where the host places the editor in its window, in pixels.
    struct CRectangle
    {
        std::int32_t left;
        std::int32_t top;
        std::int32_t right;
        std::int32_t bottom;
    };

    // Thread: host. The engine passes its snapshot when it connects and null when it
    // shuts down; with null the GUI drops every reference into the engine.
    virtual void SetConnections(IPluginGUIConnections const* connections) = 0;
    // Thread: GUI. parentView is a view of the Cocoa stand-in: the editor's own view, or the
    // foreign view that the host wrapper's editor makes over the host's window. Builds the
    // editor in it, or moves an open editor into it.
    virtual bool Open(void* parentView) = 0;
    // Thread: GUI. Destroys the editor's views; Open may build them again.
    virtual void Close() = 0;
    // Thread: GUI.
    virtual void Show(bool visible) = 0;
    // Thread: GUI. A right edge left of the left edge gives a negative width unchanged.
    virtual void SetRectangle(CRectangle const& rectangle) = 0;
    // Thread: GUI.
    virtual void Redraw() = 0;
    // Thread: GUI. The editor's size in pixels.
    virtual Vela::Core::C2DSize GetSize() const = 0;
    // Thread: any. Never null.
    virtual char const* GetText() const = 0;
    // Thread: GUI. Null while the editor is not open.
    virtual void* GetNativeView() const = 0;
    // Thread: GUI, for subscribing. Fired after the editor's size changed.
    virtual Vela::Core::IEventProvider& GetSizeChangedEvent() = 0;
    // Fired on every refresh tick of the editor.
    virtual Vela::Core::IEventProvider& GetRefreshEvent() = 0;
    // Thread: GUI. 1.0 when the editor is opaque.
    virtual double GetOpacity() const = 0;
    virtual Vela::Core::IEventProvider& GetOpacityChangedEvent() = 0;
    // Thread: any (the engine restores a state from the host's thread). The engine calls
    // BeginStateLoad before it reads a state document and EndStateLoad after it; the GUI
    // does the work on its own thread, posting it there when called elsewhere.
    virtual void BeginStateLoad() = 0;
    virtual void EndStateLoad() = 0;
    // Thread: any. After a state that the host loaded (a project, a host preset, a compare):
    // the undo history starts again at the loaded state, so that Undo never brings back what
    // was there before it. The GUI does it on its own thread, after the rest of the load.
    virtual void RestartHistory() = 0;
};
}
