#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/System/CCriticalSection.h"

#include <unordered_map>

namespace Vela::GUI
{
class CWidgetAdapter;

// Which widget adapter has taken over each foreign view, so that the Cocoa side finds the
// framework object behind a view that carries no back pointer. One entry per view; the
// adapters own themselves (see CLockedList::GetLiveWidgetAdapters).
// Thread: any; every call takes the table's lock.
class CViewAdapterTable
{
public:
    // Other instances serve tests: the image's table is GetInstance's.
    CViewAdapterTable() = default;

    // This image's table, built on first use after the class registry and torn down before
    // it.
    // Thread: any.
    static CViewAdapterTable& GetInstance();

    // The view's adapter; null for no view and for a view without one.
    // Thread: any. Takes the table's lock.
    CWidgetAdapter* Find(Platform::ObjC::Object* view) const;
    // Records the adapter of the view; false, keeping the earlier entry, when the view has
    // one, and for no view or no adapter.
    // Thread: any. Takes the table's lock.
    bool Add(Platform::ObjC::Object* view, CWidgetAdapter* adapter);
    // Forgets the view's entry; nothing when it has none.
    // Thread: any. Takes the table's lock.
    void Remove(Platform::ObjC::Object* view);

    CViewAdapterTable(CViewAdapterTable const&) = delete;
    CViewAdapterTable& operator=(CViewAdapterTable const&) = delete;

private:
    mutable Vela::System::CCriticalSection m_Lock;
    std::unordered_map<Platform::ObjC::Object*, CWidgetAdapter*> m_Adapters;
};
}
