/*
 * Starts a template by running a new root instance until it finishes, which yields null, or waits,
 * which hands it to the caller.
 */
#include "Vela/AppEngine/CTemplateRootNode.h"

#include "Vela/AppEngine/CParsedTemplateRootNodeInstance.h"
#include "Vela/Core/TScopedValue.h"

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
    bool finished = false;
    {
        // Covers only the Continue call: a template that instantiates itself from within sees a
        // depth one higher.
        Vela::Core::TScopedValue<int> const depth(m_InstantiationDepth, m_InstantiationDepth + 1);
        finished = instance->Continue();
    }
    if (finished)
        instance.reset();
    return instance;
}
}
