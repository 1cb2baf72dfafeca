#pragma once

#include "Platform/ObjC/Types.h"
#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/ERect.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/CThreadRole.h"

#include <memory>

namespace Platform::VST2
{
class AudioEffectX;
}

namespace Vela::Audio::Plugin
{
class IPluginGUI;
}

namespace VelaExt::VSTPlugin
{
// The effect's VST 2 editor: it shows the plug-in GUI in the host's X11 window, answers the
// host's rectangle question from the GUI's size and asks the host to resize its window when
// the GUI's size changes. The host's window (EditOpen's X11 Window id) becomes a foreign view
// inside an embedding window of the Cocoa stand-in, in which the GUI makes its own child
// window; a private view, which owns no X resource, holds the GUI when the host asks for the
// rectangle before it opens the editor. CreateVSTPlug makes it when the product has a GUI; the
// effect owns it and deletes it before the engine, which owns the GUI, shuts down.
// Thread: GUI (the host's editor thread) for every call but construction, which may come on a
// host thread without a display: it opens no X connection. The first getRect, open or idle
// binds the GUI thread; the views and their timers live there.
class VSTPlugEditor : public Platform::VST2::AEffEditor
{
public:
    // gui may be null: the editor then shows nothing.
    // Thread: host.
    VSTPlugEditor(Platform::VST2::AudioEffectX* effect, Vela::Audio::Plugin::IPluginGUI* gui);
    // Thread: host, with the editor closed or never opened. Releases the private view, with a
    // GUI still inside it.
    ~VSTPlugEditor() override;

    // The GUI's size as {0, 0, height, width}, each cut to 16 bits. Before the first open the
    // GUI is opened in the private view first, so that it knows its real size.
    bool getRect(Platform::VST2::ERect** rect) override;
    // parent is the host's X11 Window id. The GUI opens in it (moving out of the private view
    // or an earlier parent) and shows. False, with nothing opened, when no foreign view can be
    // made over it (no display, no such window).
    bool open(void* parent) override;
    // Closes the GUI, releases the foreign view and its embedding, then runs one more pass of
    // the run loop, so that no thread waits in an invocation for an idle call that may never
    // come. The host's window is not touched again; isOpen stays true as the base keeps it.
    void close() override;
    // One pass of the GUI thread's run loop: X events, due timers, posted calls, drawing.
    // A call on another thread than the GUI thread runs nothing (reported once).
    void idle() override;

    // Thread: GUI, when the GUI announces a new size.
    void OnGUISizeChanged();

private:
    // Opens and shows the GUI in the view, a view of the Cocoa stand-in.
    bool OpenInView(void* systemWindow, Platform::ObjC::Object* view);
    // Closes the embedding window over the host's window, when there is one.
    void ReleaseEmbedding();

    Vela::Audio::Plugin::IPluginGUI* m_GUI;
    Platform::VST2::AudioEffectX* m_Effect;
    bool m_Open = false;
    Platform::VST2::ERect m_Rect{};
    std::unique_ptr<Vela::Core::TCommand<VSTPlugEditor>> m_SizeCommand;
    // Owned: one reference, given back at destruction.
    Platform::ObjC::Object* m_PrivateView = nullptr;
    // The window of the stand-in over the host's window, released by its close.
    Platform::ObjC::Object* m_EmbeddingWindow = nullptr;
    Vela::System::CThreadRole m_GUIThread{"GUI"};
    bool m_IdleBreachReported = false;
};
}
