#pragma once

#include "Vela/AppEngine/IAppModelConnect.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The connection of the link pass: identifiers are looked up in the factory's lookup
// dictionary, without a report.
// Thread: the one that loads the skin.
class CLinkAppModel : public IAppModelConnect
{
public:
    // Borrows the factory.
    explicit CLinkAppModel(CSkinModelFactory& factory);

    // The entry filed under the identifier, or null.
    Runtime::IDynamicObject* GetObject(char const* identifier) override;
    // The factory's model's.
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    CSkinModelFactory* m_Factory;
};
}
