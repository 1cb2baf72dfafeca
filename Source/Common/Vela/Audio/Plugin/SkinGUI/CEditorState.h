#pragma once

#include <memory>

namespace Vela::AppEngine
{
class CGUISkinWindow;
}

namespace Vela::GUI
{
class CIsolationWidget;
}

namespace Vela::Serialization
{
class IReadDataStream;
class IWriteDataStream;
}

namespace Vela::System
{
class CCriticalSection;
class CLivenessToken;
}

namespace Vela::Audio::Plugin
{
class CEditorTracker;
class CEditorWindows;
class CGUIConnections;
class CGUIStateKeys;
class CPresetStatus;
class CSkinFiles;
class CSkinLoader;

// The GUI state that travels in the engine's state document: the editor's keys (the skin
// choice and the changed-since-preset-loaded flag) and the skin's own saved values. A read
// on the GUI thread, or while the editor is closed, is done at once; a read from another
// thread while the editor is open takes the keys and the skin's values at once and leaves what
// works on the skin window to the GUI thread. The editor owns it.
// Threads and locks as each method says; the editor lock guards the read that waits.
class CEditorState
{
public:
    // The editor's parts that the state is read into and written from; all outlive this. The
    // liveness is the editor's: a posted read does nothing once the editor began to go.
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CEditorTracker const& editor;
        CGUIConnections const& connections;
        CSkinFiles& skinFiles;
        CGUIStateKeys& stateKeys;
        CPresetStatus& presetStatus;
        AppEngine::CGUISkinWindow& skinWindow;
        GUI::CIsolationWidget& isolationView;
        CSkinLoader& skinLoader;
        CEditorWindows& windows;
        System::CLivenessToken const& liveness;
    };

    explicit CEditorState(CParts const& parts);
    ~CEditorState();
    CEditorState(CEditorState const&) = delete;
    CEditorState& operator=(CEditorState const&) = delete;

    // The keys and the skin window's "skin", or the skin's values of a whole read whose skin
    // still builds; false when a write failed.
    // Thread: any. The caller holds the editor lock.
    bool Write(Serialization::IWriteDataStream& stream) const;
    // The synchronous read: the keys, then the skin's values into the skin window (kept for the
    // next Open while the editor is closed). When the choice changed in an open editor (or an
    // earlier read on another thread changed it), the skin is built again: for a whole state on
    // a later pass of the GUI thread, as ReadForGUIThread leaves it, so that the state load
    // that reads it never waits for the build; for an incremental one (an undo) at once.
    // Thread: the GUI thread without the editor lock, or any thread with the lock held while the
    // editor is closed.
    void Read(Serialization::IReadDataStream const& stream);
    // The read from another thread while the editor is open: the keys, and the skin's values
    // into a state of their own instead of the model, which belongs to the GUI thread; the rest
    // is posted to it. A read that still waits is replaced by this one.
    // Thread: any but the GUI. The caller holds the editor lock.
    void ReadForGUIThread(Serialization::IReadDataStream const& stream);
    // Forgets the read that waits: its posted call went with the editor's views. The caller
    // holds the editor lock.
    void ForgetWaitingRead();

private:
    // A read that the GUI thread finishes (its own file).
    struct CTempState;

    // Reads the keys: true when the editor is open and the skin choice changed. A skin choice
    // under way is closed. The caller fires the changed flag's event when changedFlag says so.
    // Thread: any. The caller holds the editor lock.
    bool ReadGUIState(Serialization::IReadDataStream const& stream, bool& changedFlag);
    // Keeps the read's skin values (its flag's change, when changedFlag says so, still to be
    // told) for the GUI thread, and posts ApplyDeferredState unless it is posted already.
    // Thread: any. The caller holds the editor lock.
    void WaitForGUIThread(Serialization::IReadDataStream const& stream, bool changedFlag);
    // Thread: GUI, without the editor lock; posted by WaitForGUIThread. Takes the editor lock. The half
    // of the newest such read that works on the skin window (one skin build at most); nothing
    // when no read waits. A build that gave way to a close posts it again for the next pass.
    void ApplyDeferredState();
    // Posts ApplyDeferredState unless it is posted already; the read that waits is forgotten
    // when the GUI thread takes no call. The caller holds the editor lock.
    void PostDeferredState();

    CParts const m_Parts;
    // The newest read whose skin half waits for the GUI thread, null while none waits; it stays
    // until ApplyDeferredState put its values into the skin, or a newer read replaced it. The
    // editor lock guards it.
    std::shared_ptr<CTempState> m_Waiting;
    // An ApplyDeferredState is posted and has not begun yet. The editor lock guards it.
    bool m_Posted = false;
};
}
