/*
 * Builds the names for a list's count and elements; a null key counts as empty, so index 3 gives
 * "3".
 */
#include "Vela/Serialization/VectorItems.h"

namespace Vela::Serialization
{
void MakeItemCountName(char const* itemKey, Vela::Core::CCharString& name)
{
    name.Assign(itemKey != nullptr ? itemKey : "", false);
    name.Append("Count", false);
}

void MakeItemName(char const* itemKey, int index, Vela::Core::CCharString& name)
{
    name.Format("%s%d", itemKey != nullptr ? itemKey : "", index);
}
}
