#include "Vela/AppEngine/CPreProAppModel.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ISkinModelExposure.h"

namespace Vela::AppEngine
{
CPreProAppModel::CPreProAppModel(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

Runtime::IDynamicObject* CPreProAppModel::GetObject(char const* identifier)
{
    m_Factory->GetReferences().AddReference(identifier != nullptr ? identifier : "");
    return nullptr;
}

System::IThreadInvoker* CPreProAppModel::GetThreadInvoker()
{
    return m_Factory->GetModel().GetThreadInvoker();
}

System::ITimerProvider* CPreProAppModel::GetTimerProvider()
{
    return m_Factory->GetModel().GetTimerProvider();
}
}
