/*
 * Makes a content marker pause its template: the instance is returned without being continued, so
 * it cannot report completion.
 */
#include "Vela/AppEngine/CTemplateContentNode.h"

#include "Vela/AppEngine/CParsedTemplateContentNodeInstance.h"

namespace Vela::AppEngine
{
std::unique_ptr<CParsedTemplateNodeInstance> CTemplateContentNode::CreateInstance(
    Vela::Containers::IConstNamedAttributes const&, IParserElementHandler& handler) const
{
    return std::make_unique<CParsedTemplateContentNodeInstance>(*this, handler);
}
}
