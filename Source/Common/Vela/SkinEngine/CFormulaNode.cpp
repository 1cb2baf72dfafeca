#include "Vela/SkinEngine/CFormulaNode.h"

#include <antlr3.h>

namespace Vela::SkinEngine
{
CFormulaNode::CFormulaNode(ANTLR3_BASE_TREE_struct* tree)
    : m_Tree(tree)
{
}

int CFormulaNode::GetType() const
{
    return static_cast<int>(m_Tree->getType(m_Tree));
}

Core::CCharString CFormulaNode::GetText() const
{
    pANTLR3_STRING const text = m_Tree->getText(m_Tree);
    if (text == nullptr || text->chars == nullptr)
        return Core::CCharString();
    // The 8-bit input stream gives a text of bytes; a formula never holds a NUL.
    return Core::CCharString(reinterpret_cast<char const*>(text->chars));
}

int CFormulaNode::GetChildCount() const
{
    return static_cast<int>(m_Tree->getChildCount(m_Tree));
}

CFormulaNode CFormulaNode::GetChild(int index) const
{
    return CFormulaNode(static_cast<pANTLR3_BASE_TREE>(m_Tree->getChild(m_Tree, static_cast<ANTLR3_UINT32>(index))));
}
}
