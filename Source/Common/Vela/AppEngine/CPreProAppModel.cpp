/*
 * Records each requested identifier as a reference and finds no object, so callers must accept
 * null as the normal answer in this pass.
 */
#include "Vela/AppEngine/CPreProAppModel.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ISkinModelExposure.h"

namespace Vela::AppEngine
{
CPreProAppModel::CPreProAppModel(CSkinModelFactory& factory)
    : CAppModelConnection(factory)
{
}

Runtime::IDynamicObject* CPreProAppModel::GetObject(char const* identifier)
{
    GetFactory().GetReferences().AddReference(identifier != nullptr ? identifier : "");
    return nullptr;
}
}
