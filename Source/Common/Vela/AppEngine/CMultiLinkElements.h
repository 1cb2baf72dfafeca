#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The model factory's handlers of the multi-links: PARAM_MULTI_LINK, CURVE_MULTI_LINK and
// STRING_MULTI_LINK combine several sources into the value of one or more targets. Each link
// is owned by the model from the start, even when its ends are missing, and meets its sources
// and targets in the link pass, in the order "from" and "to" list them. The factory owns it.
// Thread: the one that runs the factory's passes; no lock.
class CMultiLinkElements
{
public:
    // Borrows the factory.
    explicit CMultiLinkElements(CSkinModelFactory& factory);

    // Register the handlers of one pass on the factory's parser.
    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();

    bool CreateParamMultiLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateCurveMultiLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateStringMultiLink(Containers::IConstNamedAttributes const& attributes);

    CMultiLinkElements(CMultiLinkElements const&) = delete;
    CMultiLinkElements& operator=(CMultiLinkElements const&) = delete;

private:
    // Makes the link and hands it to the model, owned. Link: a TMultipleCaptureObjectLink
    // class with CSource and CTarget.
    template <class Link>
    Link& AddMultipleLink();
    // The shared set-up: trigger on modify for "trigger_condition" "modify"; one source
    // command per ";"-separated piece of "from" (empty pieces kept), then one target command
    // per piece of "to"; then the published enabled state, whose result it gives. False with
    // nothing queued when "from" or "to" is missing or empty.
    template <class Link>
    bool SetupMultipleLink(Containers::IConstNamedAttributes const& attributes, Link& link);
    // References every piece of "from" and "to" once both are given.
    bool OnPreParseMultiLinkEnds(Containers::IConstNamedAttributes const& attributes);

    CSkinModelFactory* m_Factory;
};
}
