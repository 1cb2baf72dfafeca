#pragma once

#include "Vela/GUI/TNativeObjectTable.h"

namespace Vela::GUI
{
class CWidgetAdapter;

// Which widget adapter has taken over each foreign view, so that the Cocoa side finds the
// framework object behind a view that carries no back pointer. The adapters own themselves
// (see CLockedList::GetLiveWidgetAdapters).
// Thread: any; every call takes the table's lock.
class CViewAdapterTable : public TNativeObjectTable<CWidgetAdapter>
{
public:
    // This image's table, built on first use after the class registry and torn down before
    // it. Other instances serve tests.
    // Thread: any.
    static CViewAdapterTable& GetInstance();
};
}
