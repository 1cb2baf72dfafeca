#pragma once

#include "Vela/AppEngine/CAppModelConnection.h"

namespace Vela::AppEngine
{
// The connection of the pre-parse pass: every identifier asked for becomes referenced, so that
// the build pass makes its object; nothing is found.
// Thread: the one that loads the skin.
class CPreProAppModel : public CAppModelConnection
{
public:
    // Borrows the factory.
    explicit CPreProAppModel(CSkinModelFactory& factory);

    // References the identifier (null as the empty one); always null.
    Runtime::IDynamicObject* GetObject(char const* identifier) override;
};
}
