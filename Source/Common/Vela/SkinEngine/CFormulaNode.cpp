#include "Vela/SkinEngine/CFormulaNode.h"

#include <antlr3.h>

namespace Vela::SkinEngine
{
CFormulaNode::CFormulaNode(ANTLR3_BASE_TREE_struct* tree)
    : m_tree(tree)
{
}

int CFormulaNode::GetType() const
{
    return static_cast<int>(m_tree->getType(m_tree));
}

Core::CCharString CFormulaNode::GetText() const
{
    pANTLR3_STRING const text = m_tree->getText(m_tree);
    if (text == nullptr || text->chars == nullptr)
        return Core::CCharString();
    // The 8-bit input stream gives a text of bytes; a formula never holds a NUL.
    return Core::CCharString(reinterpret_cast<char const*>(text->chars));
}

int CFormulaNode::GetChildCount() const
{
    return static_cast<int>(m_tree->getChildCount(m_tree));
}

CFormulaNode CFormulaNode::GetChild(int index) const
{
    return CFormulaNode(static_cast<pANTLR3_BASE_TREE>(m_tree->getChild(m_tree, static_cast<ANTLR3_UINT32>(index))));
}
}
