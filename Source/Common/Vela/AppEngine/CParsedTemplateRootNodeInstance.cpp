/*
 * Emits a template's children with parameters stored for the whole instantiation, so a resumed run
 * sees the same values.
 */
#include "Vela/AppEngine/CParsedTemplateRootNodeInstance.h"

#include "Vela/AppEngine/CTemplateRootNode.h"

namespace Vela::AppEngine
{
CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(
    CTemplateRootNode const& root, Vela::Containers::IConstNamedAttributes const& parameters,
    IParserElementHandler& handler)
    : CParsedTemplateNodeInstance(root, handler)
    , m_Parameters(root.GetAttributes())
{
    m_Parameters.CopyFrom(parameters);
}

bool CParsedTemplateRootNodeInstance::Continue()
{
    // Going past the base's Continue leaves out its open and close calls for the root's tag.
    return ContinueChildren(m_Parameters);
}
}
