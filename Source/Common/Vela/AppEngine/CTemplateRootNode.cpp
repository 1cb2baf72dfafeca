#include "Vela/AppEngine/CTemplateRootNode.h"

#include "Vela/AppEngine/CParsedTemplateRootNodeInstance.h"

namespace Vela::AppEngine
{
CTemplateRootNode::CTemplateRootNode(char const* name, Vela::Containers::IConstNamedAttributes const& attributes)
    : CTemplateNode(name, attributes)
{
    m_Attributes.RemoveValue("id");
}

std::unique_ptr<IParsedTemplateInstance> CTemplateRootNode::Instantiate(
    Vela::Containers::IConstNamedAttributes const& parameters, IParserElementHandler& handler)
{
    auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(*this, parameters, handler);
    ++m_InstantiationDepth;
    bool const finished = instance->Continue();
    --m_InstantiationDepth;
    if (finished)
        instance.reset();
    return instance;
}
}
