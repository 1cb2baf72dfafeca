/*
 * Answers with the thread invoker and timers of the factory's model, asked for at each call, so
 * the factory must outlive the connection.
 */
#include "Vela/AppEngine/CAppModelConnection.h"

#include "Vela/AppEngine/CSkinModelFactory.h"

namespace Vela::AppEngine
{
CAppModelConnection::CAppModelConnection(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

System::IThreadInvoker* CAppModelConnection::GetThreadInvoker()
{
    return m_Factory->GetModel().GetThreadInvoker();
}

System::ITimerProvider* CAppModelConnection::GetTimerProvider()
{
    return m_Factory->GetModel().GetTimerProvider();
}
}
