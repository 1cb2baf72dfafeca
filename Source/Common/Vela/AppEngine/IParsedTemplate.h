#pragma once

#include "Vela/AppEngine/IParsedTemplateInstance.h"

#include <memory>

namespace Vela::Containers
{
class IConstNamedAttributes;
}

namespace Vela::AppEngine
{
class IParserElementHandler;

// Recorded content that can be emitted again, with parameters, into an element handler.
class IParsedTemplate
{
public:
    // Emits the content with the recorded defaults overlaid by parameters. Null when
    // everything was emitted; otherwise the instance stopped at its inner-content
    // marker, which the caller continues when the naming element closes. The handler
    // must outlive that instance.
    virtual std::unique_ptr<IParsedTemplateInstance> Instantiate(
        Vela::Containers::IConstNamedAttributes const& parameters, IParserElementHandler& handler) = 0;
    // How many instantiations of this template are running.
    virtual int GetInstantiationDepth() const = 0;
    // True when an instantiation would emit no element.
    virtual bool IsEmpty() const = 0;
    virtual ~IParsedTemplate() = default;
};
}
