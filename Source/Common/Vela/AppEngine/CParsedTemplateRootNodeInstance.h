#pragma once

#include "Vela/AppEngine/CParsedTemplateNodeInstance.h"
#include "Vela/AppEngine/IParsedTemplateInstance.h"
#include "Vela/Core/Containers/CNamedAttributes.h"

namespace Vela::AppEngine
{
class CTemplateRootNode;

// One instantiation of a template: emits the root's children (never the root itself)
// with its own copy of the parameters, the defaults overlaid by the element's attributes.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public IParsedTemplateInstance
{
public:
    CParsedTemplateRootNodeInstance(CTemplateRootNode const& root,
                                    Vela::Containers::IConstNamedAttributes const& parameters,
                                    IParserElementHandler& handler);

    using CParsedTemplateNodeInstance::Continue;
    bool Continue() override;

private:
    Vela::Containers::CNamedAttributes m_Parameters;
};
}
