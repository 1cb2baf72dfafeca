#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CCustomActionParser;
class CSkinModelFactory;

// The model factory's handlers of the elements that make plain writable objects and actions:
// PARAM, STRING, PROPERTY, ACTION (custom types) and FUNCTION_INVOKE_ACTION. An element whose
// "id" nothing refers to is skipped before any other attribute is read. The factory owns it.
// Thread: the one that runs the factory's passes; no lock.
class CModelObjectElements
{
public:
    // Borrows the factory.
    explicit CModelObjectElements(CSkinModelFactory& factory);

    // Register the handlers of one pass on the factory's parser.
    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();

    CModelObjectElements(CModelObjectElements const&) = delete;
    CModelObjectElements& operator=(CModelObjectElements const&) = delete;

private:
    using CHandler = bool (CModelObjectElements::*)(Containers::IConstNamedAttributes const&);

    // Build pass.
    bool OnParam(Containers::IConstNamedAttributes const& attributes);
    bool OnString(Containers::IConstNamedAttributes const& attributes);
    bool OnProperty(Containers::IConstNamedAttributes const& attributes);
    bool OnAction(Containers::IConstNamedAttributes const& attributes);
    bool OnFunctionInvokeAction(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse pass.
    bool OnPreParseAction(Containers::IConstNamedAttributes const& attributes);
    bool OnPreParseFunctionInvokeAction(Containers::IConstNamedAttributes const& attributes);

    void Register(char const* tag, CHandler handler);
    // The record of the element's "type", or null after logging that it is unknown.
    CCustomActionParser const* FindActionType(Containers::IConstNamedAttributes const& attributes) const;

    CSkinModelFactory* m_Factory;
};
}
