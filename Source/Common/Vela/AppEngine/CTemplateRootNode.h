#pragma once

#include "Vela/AppEngine/CTemplateNode.h"
#include "Vela/AppEngine/IParsedTemplate.h"

namespace Vela::AppEngine
{
// The root of a template: its tag is the template's name and its attributes are the
// parameters' defaults. Only its children are emitted. Owned by a templates map, or by
// whoever detached it from one.
class CTemplateRootNode : public CTemplateNode, public IParsedTemplate
{
public:
    CTemplateRootNode() = default;
    // The attributes without "id", which names the template.
    CTemplateRootNode(char const* name, Vela::Containers::IConstNamedAttributes const& attributes);

    std::unique_ptr<IParsedTemplateInstance> Instantiate(Vela::Containers::IConstNamedAttributes const& parameters,
                                                         IParserElementHandler& handler) override;
    int GetInstantiationDepth() const override { return m_InstantiationDepth; }
    bool IsEmpty() const override { return GetChildCount() == 0; }

private:
    int m_InstantiationDepth = 0;
};
}
