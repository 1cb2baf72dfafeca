/*
 * Limits the requested count before the base compares it with the present one, so -5 on an empty
 * collection changes nothing.
 */
#include "Vela/AppEngine/CSkinCollection.h"

#include <algorithm>

namespace Vela::AppEngine
{
CSkinCollection::CSkinCollection(char const* identifier)
    : CSkinCollectionBase(identifier)
{
}

void CSkinCollection::SetCount(int count)
{
    ChangeCount(std::clamp(count, 0, kMostItems));
}
}
