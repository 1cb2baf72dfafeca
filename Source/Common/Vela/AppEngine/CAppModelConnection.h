#pragma once

#include "Vela/AppEngine/IAppModelConnect.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// What both phases' connections share: the factory they serve (borrowed) and its model's
// thread invoker and timers. The phase decides how identifiers are answered.
// Thread: the one that loads the skin.
class CAppModelConnection : public virtual IAppModelConnect
{
public:
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

protected:
    explicit CAppModelConnection(CSkinModelFactory& factory);

    CSkinModelFactory& GetFactory() const { return *m_Factory; }

private:
    CSkinModelFactory* m_Factory;
};
}
