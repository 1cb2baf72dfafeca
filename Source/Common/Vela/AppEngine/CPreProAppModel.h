#pragma once

#include "Vela/AppEngine/IAppModelConnect.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The connection of the pre-parse pass: every identifier asked for becomes referenced, so that
// the build pass makes its object; nothing is found.
// Thread: the one that loads the skin.
class CPreProAppModel : public IAppModelConnect
{
public:
    // Borrows the factory.
    explicit CPreProAppModel(CSkinModelFactory& factory);

    // References the identifier; always null.
    Runtime::IDynamicObject* GetObject(char const* identifier) override;
    // The factory's model's.
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    CSkinModelFactory* m_Factory;
};
}
