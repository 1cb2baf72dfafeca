/*
 * Resolves an identifier to the object filed in the factory's lookup dictionary, treating a null
 * identifier as not found.
 */
#include "Vela/AppEngine/CLinkAppModel.h"

#include "Vela/AppEngine/CSkinModelFactory.h"

namespace Vela::AppEngine
{
CLinkAppModel::CLinkAppModel(CSkinModelFactory& factory)
    : CAppModelConnection(factory)
{
}

Runtime::IDynamicObject* CLinkAppModel::GetObject(char const* identifier)
{
    return identifier != nullptr ? GetFactory().GetLookupDictionary().Find(identifier) : nullptr;
}
}
