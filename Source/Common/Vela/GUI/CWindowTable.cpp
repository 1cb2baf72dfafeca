#include "Vela/GUI/CWindowTable.h"

#include "Vela/GUI/CRuntimeClassRegistry.h"

namespace Vela::GUI
{
CWindowTable& CWindowTable::GetInstance()
{
    // The registry is built first, so it outlives the table.
    CRuntimeClassRegistry::GetInstance();
    static CWindowTable s_Table;
    return s_Table;
}
}
