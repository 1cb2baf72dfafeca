#pragma once

#include "Vela/AppEngine/CTemplateNode.h"

namespace Vela::AppEngine
{
// The place in a template body where the content of the instantiating element goes
// (the inner-content marker). Neither it nor anything recorded inside it is emitted.
class CTemplateContentNode : public CTemplateNode
{
public:
    using CTemplateNode::CTemplateNode;

    // Emits nothing and returns a waiting instance, so the whole template instance stops here.
    std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(
        Vela::Containers::IConstNamedAttributes const& parameters, IParserElementHandler& handler) const override;
};
}
