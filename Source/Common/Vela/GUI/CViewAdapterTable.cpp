#include "Vela/GUI/CViewAdapterTable.h"

#include "Vela/GUI/CRuntimeClassRegistry.h"

namespace Vela::GUI
{
CViewAdapterTable& CViewAdapterTable::GetInstance()
{
    // The registry is built first, so it outlives the table.
    CRuntimeClassRegistry::GetInstance();
    static CViewAdapterTable s_Table;
    return s_Table;
}
}
