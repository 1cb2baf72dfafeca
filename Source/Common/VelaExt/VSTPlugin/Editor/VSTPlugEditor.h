#pragma once

#include "Platform/Locks/CMutex.h"
#include "Platform/ObjC/Types.h"
#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/ERect.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/System/CThreadRole.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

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
class CVSTPlug;

// The effect's VST 2 editor: it shows the plug-in GUI in the host's X11 window, answers the
// host's rectangle question from the GUI's size and asks the host to resize its window when
// the GUI's size changes. The host's window (EditOpen's X11 Window id) becomes a foreign view
// inside an embedding window of the Cocoa stand-in, in which the GUI makes its own child
// window; a private view, which owns no X resource, holds the GUI when the host asks for the
// rectangle before it opens the editor. CreateVSTPlug makes it when the product has a GUI; the
// effect owns it and deletes it before the engine, which owns the GUI, shuts down.
// No thread calls the host while it holds the image's GUI lock, nor any other lock of the
// plug-in that another host thread may wait for: the calls that the editor (a size request) and
// the GUI (edits, automation) make under the GUI lock are held by the effect and reach the host
// in order once the calling thread let the lock go, still inside the host's getRect, open, idle
// or close (CreateVSTPlug; Platform::VST2::AudioEffect). A host may hold its own lock across a
// close on a worker thread and take it in the callback that the GUI thread makes. A host that
// closes the editor inside one of those calls finds no GUI code on the stack; for an effect whose
// calls are not held, the close waits for the end of the host call that it came in, so that the
// code on the stack keeps its GUI.
// Thread: the host calls it from any thread, several at once; construction opens no X
// connection. The GUI thread is the thread of the first open that gets a window; the views,
// their timers and the calls posted to them live there. On another thread open, idle and close
// refuse (reported once), and getRect answers the size known so far. A getRect before the GUI
// thread is known measures the GUI in the private view and keeps it there for the open that
// follows: on the thread that measured it, the GUI moves into the host's window unbuilt again;
// an open on another thread closes it and builds it anew (the timers of the measured GUI,
// added to the measuring thread's run loop, which no host turns, never fire and go with it). A
// measuring thread that owns this image's windows already (another editor of the image opened
// there) becomes the GUI thread at once.
// Every call that runs the image's GUI code holds the image's GUI lock (Platform/Cocoa/
// GUILock.h) for its length, taken as its rank says (Source/LOCKS.md): so do the GUI thread's passes, a measure
// on a loader thread and the effect's close on any thread (the effect that CreateVSTPlug makes
// holds it from the first step of its destruction to the last: the editor's views, then the
// GUI that the engine owns, whose skin shares pictures with the image's other effects). One
// thread at a time builds the GUI: a first build holds the GUI lock from the decision to build
// to its end, so a getRect or an open waits once, a few seconds at most in all, for the GUI lock
// (another thread's first build, or any GUI code that runs), then answers the size known, or
// refuses. Idle never waits: while another thread holds the GUI lock or waits for it, it leaves
// the pass to the next idle call. Close and the release wait for the GUI lock: for another
// thread's close or measure, or for the GUI thread to leave the call it is in, never for an
// idle call. The size lock guards the size and the first build's thread; nothing is called
// and nothing waits while it is held: a leaf (Source/LOCKS.md).
class VSTPlugEditor : public Platform::VST2::AEffEditor
{
public:
    // gui may be null: the editor then shows nothing.
    // Thread: host.
    VSTPlugEditor(Platform::VST2::AudioEffectX* effect, Vela::Audio::Plugin::IPluginGUI* gui);
    // Releases the private view, with a GUI still inside it, and closes the GUI that is open,
    // on the calling thread. Takes the GUI lock (Platform/Cocoa/GUILock.h): with the GUI open on
    // another thread (a host that closes the effect there), it waits for that thread to leave
    // the call of the image it is in, never for its next idle call.
    // Thread: host.
    ~VSTPlugEditor() override;

    // The GUI's size as {0, 0, height, width}, each cut to 16 bits, in a rectangle of the
    // editor on the GUI thread and of the calling thread on any other. False, with *rect null,
    // when no size can be known on the calling thread.
    bool getRect(Platform::VST2::ERect** rect) override;
    // parent is the host's X11 Window id. The GUI opens in it (moving out of the private view
    // or an earlier parent) and shows. False, with nothing opened, when no foreign view can be
    // made over it (no display, no such window, this image's windows on another thread), when
    // another thread is the GUI thread or its first build did not end in time, and when the
    // host asks inside one of the editor's own calls to it.
    bool open(void* parent) override;
    // Closes the GUI, releases the foreign view and its embedding, then runs one more pass of
    // the run loop, so that no thread waits in an invocation for an idle call that may never
    // come. The host's window is not touched again; isOpen stays true as the base keeps it.
    void close() override;
    // One pass of the GUI thread's run loop: X events, due timers, posted calls, drawing; first,
    // without any lock, what this effect owes the host (CVSTPlug::SendOwedEdits), such as the
    // ends of drags that a host's state call ended. Nothing inside another call of the editor,
    // nor on another thread (reported once).
    void idle() override;

    // Thread: GUI, when the GUI announces a new size.
    void OnGUISizeChanged();

    // How long a getRect or an open waits for another thread's first build of the GUI, in all
    // (one wait, for the GUI lock): far longer than the factory skin takes to build, even under
    // the sanitizers, and short enough for a host thread that waits for an answer.
    static constexpr std::chrono::milliseconds kFirstBuildWait{5000};
    // Thread: host, before the editor's first call. Tests shorten the wait.
    void SetFirstBuildWait(std::chrono::milliseconds wait) { m_FirstBuildWait = wait; }

private:
    // Counts a host call that runs the GUI; the last one to end performs a close that the host
    // asked for meanwhile.
    class CHostCallScope;
    // The calling thread's first build of the GUI, from the decision to build to the end of
    // the call, with the GUI lock held: other threads wait for its end by waiting for the lock.
    class CFirstBuild;

    // Opens and shows the GUI in the view, a view of the Cocoa stand-in.
    bool OpenInView(void* systemWindow, Platform::ObjC::Object* view);
    void CloseNow();
    // Closes the embedding window over the host's window, when there is one.
    void ReleaseEmbedding();
    // The destructor's release of the GUI, the embedding and the private view, on the calling
    // thread, with the GUI lock held.
    void ReleaseViews();
    // Made at its first use, with Cocoa.
    Platform::ObjC::Object* GetPrivateView();
    // getRect's build and measure on the GUI thread and on any other thread.
    void SizeOnGUIThread();
    void SizeOffGUIThread();
    // Thread: GUI, once claimed. Closes the GUI that another thread measured and kept.
    void DropOtherThreadsMeasure();
    // With the size lock and the GUI lock held: whether the caller asks inside its own first
    // build.
    bool IsInOwnBuild() const;
    // With the GUI lock held: true when the calling thread is the GUI thread, or becomes it; the
    // build then begins when no size is known yet.
    bool ClaimGUIThread(CFirstBuild& build);
    // Take the size lock.
    bool HasSize();
    void StoreSize(Vela::Core::C2DSize const& size);
    // Reports the refused call once per editor.
    void Refuse(char const* text);

    Vela::Audio::Plugin::IPluginGUI* m_GUI;
    Platform::VST2::AudioEffectX* m_Effect;
    // The same effect when it is the product's, whose edits that a host's state call ended each
    // pass sends; null for another effect.
    CVSTPlug* m_Plug;
    // Whether the GUI is open in a host's window or in the private view.
    bool m_Open = false;
    // The rectangle answered on the GUI thread; other threads get one of their own.
    Platform::VST2::ERect m_Rect{};
    std::unique_ptr<Vela::Core::TCommand<VSTPlugEditor>> m_SizeCommand;
    Vela::Core::CSubscription m_SizeSubscription;
    // Owned: one reference, given back at destruction; null until getRect needs it.
    Platform::ObjC::Object* m_PrivateView = nullptr;
    // The window of the stand-in over the host's window, released by its close.
    Platform::ObjC::Object* m_EmbeddingWindow = nullptr;
    Vela::System::CThreadRole m_GUIThread{"GUI"};
    // Host calls of the GUI thread under way, nested through the editor's calls to the host.
    int m_HostCalls = 0;
    bool m_ClosePending = false;
    std::atomic<bool> m_RefusalReported{false};
    Platform::Locks::CMutex m_SizeLock{Platform::Locks::ELock::EditorSize};
    // Under the size lock: the size known so far, and the thread of the first build while
    // it runs (no thread otherwise), which holds the GUI lock meanwhile.
    Vela::Core::C2DSize m_Size;
    bool m_HasSize = false;
    std::thread::id m_FirstBuilder;
    // The thread that measured the GUI in the private view and keeps it there for its open, no
    // thread being the GUI thread yet; none otherwise. The first build's protocol orders its
    // accesses.
    std::thread::id m_MeasuredOn;
    std::chrono::milliseconds m_FirstBuildWait = kFirstBuildWait;
};
}
