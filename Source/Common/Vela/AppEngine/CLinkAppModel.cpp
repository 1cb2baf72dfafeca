#include "Vela/AppEngine/CLinkAppModel.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ISkinModelExposure.h"

namespace Vela::AppEngine
{
CLinkAppModel::CLinkAppModel(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

Runtime::IDynamicObject* CLinkAppModel::GetObject(char const* identifier)
{
    return identifier != nullptr ? m_Factory->GetLookupDictionary().Find(identifier) : nullptr;
}

System::IThreadInvoker* CLinkAppModel::GetThreadInvoker()
{
    return m_Factory->GetModel().GetThreadInvoker();
}

System::ITimerProvider* CLinkAppModel::GetTimerProvider()
{
    return m_Factory->GetModel().GetTimerProvider();
}
}
