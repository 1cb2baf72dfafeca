#pragma once

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CCriticalSection.h"

#include <atomic>
#include <utility>

namespace Vela::Audio::Plugin
{
// Whether the editor that a step began in survived it: the editor's open flag and its count of
// connections, which the editor lock guards. A step of the editor lets the editor lock go while it
// builds a skin or calls the engine or the host; on taking the lock again (CLock) it learns
// whether the editor was closed or emptied by a new connection meanwhile. The editor owns it.
class CEditorTracker
{
public:
    // The editor lock for its scope, with whether the editor of the connection (GetConnection
    // when the step began) was gone by the time it was taken.
    // Thread: any.
    class CLock
    {
    public:
        CLock(CEditorTracker const& tracker, int connection)
            : m_Lock(&tracker.m_EditorLock)
            , m_Gone(tracker.IsGone(connection))
        {
        }
        bool IsEditorGone() const { return m_Gone; }

    private:
        Core::CAutoLock const m_Lock;
        bool const m_Gone;
    };

    explicit CEditorTracker(System::CCriticalSection& editorLock)
        : m_EditorLock(editorLock)
    {
    }
    CEditorTracker(CEditorTracker const&) = delete;
    CEditorTracker& operator=(CEditorTracker const&) = delete;

    // Runs the step without the editor lock (the caller holds none: the step builds a skin or calls
    // the engine or the host), then takes the lock: held for the returned lock's scope, which
    // tells whether the editor of the connection survived the step.
    // Thread: any.
    template <typename TStep>
    CLock RunUnlocked(int connection, TStep&& step) const
    {
        std::forward<TStep>(step)();
        return CLock(*this, connection);
    }

    // Thread: any. The caller holds the editor lock.
    int GetConnection() const { return m_Connection; }
    // Everything that began before finds the editor gone.
    void Connect() { ++m_Connection; }
    // Set once the editor's view exists, cleared once its views are gone.
    void SetOpen(bool open) { m_Open = open; }
    bool IsGone(int connection) const { return !m_Open || connection != m_Connection; }

    // Thread: any, without the editor lock: other threads learn from it whether the editor is open,
    // never from the views.
    bool IsOpen() const { return m_Open; }

private:
    System::CCriticalSection& m_EditorLock;
    std::atomic<bool> m_Open{false};
    // Raised by every connection: a step that let the lock go sees that the editor it worked
    // on was emptied meanwhile.
    int m_Connection = 0;
};
}
