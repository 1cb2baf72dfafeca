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
    // Read from the token where it keeps its text: the runtime's own getText makes a new
    // string for each call, which lives as long as the input stream, and the parse engines
    // keep their input streams from one formula to the next.
    pANTLR3_COMMON_TOKEN const token = m_Tree->getToken(m_Tree);
    if (token != nullptr && token->type != ANTLR3_TOKEN_EOF)
    {
        switch (token->textState)
        {
        case ANTLR3_TEXT_CHARP:
            // The imaginary nodes' own names.
            return Core::CCharString(reinterpret_cast<char const*>(token->tokText.chars));
        case ANTLR3_TEXT_STRING:
            return Core::CCharString(reinterpret_cast<char const*>(token->tokText.text->chars));
        case ANTLR3_TEXT_NONE:
            if (token->input != nullptr)
            {
                // The characters matched, from the first to the last: an 8-bit input stream
                // marks a place by its address.
                auto const first = reinterpret_cast<char const*>(token->getStartIndex(token));
                auto const last = reinterpret_cast<char const*>(token->getStopIndex(token));
                Core::CCharString text;
                text.Append(first, static_cast<int>(last - first + 1), false);
                return text;
            }
            break;
        default:
            break;
        }
    }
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
