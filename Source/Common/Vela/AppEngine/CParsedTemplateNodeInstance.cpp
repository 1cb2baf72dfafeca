/*
 * Emits a recorded element as open, children and close calls on the handler, in a form that can
 * pause between children. A pause inside a nested child travels up as false through each level,
 * and the next Continue goes down the same chain of stopped children to where it left off.
 */
#include "Vela/AppEngine/CParsedTemplateNodeInstance.h"

#include "Vela/AppEngine/CTemplateNode.h"
#include "Vela/AppEngine/IParserElementHandler.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/Containers/VariableReplacement.h"

namespace Vela::AppEngine
{
CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(CTemplateNode const& node, IParserElementHandler& handler)
    : m_Node(node)
    , m_Handler(handler)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::Continue(Vela::Containers::IConstNamedAttributes const& parameters)
{
    if (!m_Opened)
    {
        // Only the first run opens the element; a resumed one goes straight to the children.
        m_Opened = true;
        // A fresh set per emission: the dispatch completes and substitutes it in place.
        Vela::Containers::CNamedAttributes attributes(m_Node.GetAttributes());
        Vela::Containers::ReplaceVariablesInAttributes(parameters, attributes, '$');
        m_Handler.OpenElement(m_Node.GetTag(), attributes);
    }
    if (!ContinueChildren(parameters))
        return false;
    m_Handler.CloseElement(m_Node.GetTag());
    return true;
}

bool CParsedTemplateNodeInstance::ContinueChildren(Vela::Containers::IConstNamedAttributes const& parameters)
{
    if (m_StoppedChild != nullptr)
    {
        if (!m_StoppedChild->Continue(parameters))
            return false;
        m_StoppedChild.reset();
    }
    // CreateInstance gives null for a child that has already finished. The index moves on before
    // the result is looked at: if the second of three children stops, m_NextChild is 2, and the
    // next call finishes that child, then creates the third.
    while (m_StoppedChild == nullptr && m_NextChild < m_Node.GetChildCount())
        m_StoppedChild = m_Node.GetChild(m_NextChild++)->CreateInstance(parameters, m_Handler);
    return m_StoppedChild == nullptr;
}
}
