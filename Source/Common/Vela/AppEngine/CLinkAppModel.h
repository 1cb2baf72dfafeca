#pragma once

#include "Vela/AppEngine/CAppModelConnection.h"

namespace Vela::AppEngine
{
// The connection of the link pass: identifiers are looked up in the factory's lookup
// dictionary, without a report.
// Thread: the one that loads the skin.
class CLinkAppModel : public CAppModelConnection
{
public:
    // Borrows the factory.
    explicit CLinkAppModel(CSkinModelFactory& factory);

    // The entry filed under the identifier, or null.
    Runtime::IDynamicObject* GetObject(char const* identifier) override;
};
}
