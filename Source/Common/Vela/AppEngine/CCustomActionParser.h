#pragma once

#include "Vela/AppEngine/ICustomActionFactory.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TOwnership.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The record of one custom action type in the skin model factory's table, with the ACTION
// element's handlers for that type. The factory owns the records.
// Thread: the one that loads the skin; no lock.
class CCustomActionParser
{
public:
    // Borrows the model factory; owned has the record delete the action factory.
    CCustomActionParser(char const* name, ICustomActionFactory* factory, bool owned, CSkinModelFactory& modelFactory);

    // Lets a throw-away action link against a recording connection, without a log, so that
    // every identifier it names is built. False when the factory made no action.
    bool PreParse(Containers::IConstNamedAttributes const& attributes) const;
    // Makes the action with its model action and queues its link step, when "id" is referenced.
    // False when the factory made no action or "id" is missing.
    bool Build(Containers::IConstNamedAttributes const& attributes) const;

    CCustomActionParser(CCustomActionParser const&) = delete;
    CCustomActionParser& operator=(CCustomActionParser const&) = delete;

private:
    Core::CCharString m_Name;
    Core::TOwnership<ICustomActionFactory> m_Factory;
    CSkinModelFactory* m_ModelFactory;
};
}
