#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The model factory's handlers of the one-to-one links: PARAM_LINK, CURVE_LINK, STRING_LINK,
// PROPERTY_LINK and PARAM_TO_STRING_LINK keep a target in step with a source, PARAM_CONNECTION
// keeps two parameters in step both ways. Each link is configured at once, owned by the model
// (which pauses it while disabled) and connected to its ends in the link pass. An element's
// "id" names only the link's published properties. The factory owns it.
// Thread: the one that runs the factory's passes; no lock.
class CLinkElements
{
public:
    // Borrows the factory.
    explicit CLinkElements(CSkinModelFactory& factory);

    void RegisterBuildHandlers();

    bool CreateParamLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateCurveLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateStringLink(Containers::IConstNamedAttributes const& attributes);
    bool CreatePropertyLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateParamToStringLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateParamConnection(Containers::IConstNamedAttributes const& attributes);

    CLinkElements(CLinkElements const&) = delete;
    CLinkElements& operator=(CLinkElements const&) = delete;

private:
    using CHandler = bool (CLinkElements::*)(Containers::IConstNamedAttributes const&);

    // A link that copies values and only publishes its enabled state.
    template <class Link>
    bool CreateCopyLink(Containers::IConstNamedAttributes const& attributes);

    void Register(char const* tag, CHandler handler);

    CSkinModelFactory* m_Factory;
};
}
