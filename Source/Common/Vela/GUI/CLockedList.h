#pragma once

#include "Vela/GUI/IObjectAdapter.h"
#include "Vela/System/CCriticalSection.h"

#include <vector>

namespace Vela::GUI
{
// The live adapters of one kind, each listed from its attachment to its end (not owned
// while listed). What is still listed when the list ends is detached and deleted: at the
// image's unload, every foreign object is given back before the run-time classes go.
// Thread: any; every call takes the list's lock, which is recursive, so that an adapter's
// Detach or destructor may remove itself or others during DestroyAllLiveObjects.
class CLockedList
{
public:
    CLockedList() = default;
    // DestroyAllLiveObjects.
    ~CLockedList();

    // This image's list of live widget adapters. Built on first use after the view-to-adapter
    // table and the class registry, it is torn down before them: adapters are detached and
    // deleted, then the table goes, then the classes are disposed of.
    // Thread: any.
    static CLockedList& GetLiveWidgetAdapters();
    // This image's list of live window adapters, made as the image loads after the table of
    // native windows, and torn down before it. No window adapter exists yet: the list stays
    // empty.
    // Thread: any.
    static CLockedList& GetLiveWindowAdapters();

    // Appends the object; null is ignored.
    // Thread: any. Takes the list's lock.
    void AddLiveObject(IObjectAdapter* object);
    // Removes every entry of the object.
    // Thread: any. Takes the list's lock.
    void RemoveLiveObject(IObjectAdapter* object);
    // In list order, detaches each listed object and then, when Detach has not removed it,
    // deletes it once (a pointer listed twice included); the list ends empty. An object
    // removed by another's Detach or destructor during the walk is not touched again.
    // Thread: GUI (Detach's). Takes the list's lock for the whole walk.
    void DestroyAllLiveObjects();

    CLockedList(CLockedList const&) = delete;
    CLockedList& operator=(CLockedList const&) = delete;

private:
    Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::Run};
    // During a walk, removed entries become null rather than shifting the ones behind them.
    std::vector<IObjectAdapter*> m_Objects;
    int m_Walks = 0;
};
}
