#pragma once

#include "Vela/Core/CCharString.h"

// The runtime's tree node, known here only by name.
struct ANTLR3_BASE_TREE_struct;

namespace Vela::SkinEngine
{
// A view of one node of a formula's syntax tree: its token type, its text and its
// children. Valid only while the CFormulaParse that made the tree lives.
// Thread: that of its parse.
class CFormulaNode
{
public:
    explicit CFormulaNode(ANTLR3_BASE_TREE_struct* tree);

    // One of the formula token types (FormulaTokens.tokens).
    int GetType() const;
    // Exactly the characters that the token matched, or the imaginary node's own name.
    Core::CCharString GetText() const;
    int GetChildCount() const;
    // index from 0 to GetChildCount() - 1.
    CFormulaNode GetChild(int index) const;

private:
    ANTLR3_BASE_TREE_struct* m_Tree;
};
}
