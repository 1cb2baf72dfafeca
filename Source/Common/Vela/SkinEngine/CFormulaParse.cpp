#include "Vela/SkinEngine/CFormulaParse.h"

#include "Vela/Core/CCharString.h"

#include <utility>
#include <vector>

#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Vela::SkinEngine
{
namespace
{
// The runtime's default reports print on the host's standard error stream; the error
// counting stays with the recognizer.
void DisplayNoRecognitionError(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*) {}

// The runtime's default size hint for the token stream.
ANTLR3_UINT32 const kTokenStreamSizeHint = 1025;

// Parentheses are counted in every byte, strings and dates included: those build nothing.
bool NestsTooDeep(char const* text)
{
    int depth = 0;
    for (char const* c = text; *c != '\0'; ++c)
    {
        if (*c == '(' && ++depth > CFormulaParse::kMaxNesting)
            return true;
        if (*c == ')')
            --depth;
    }
    return false;
}

// Without recursion, since the tree may be as deep as the text is long.
bool IsTooDeep(pANTLR3_BASE_TREE root)
{
    std::vector<std::pair<pANTLR3_BASE_TREE, int>> pending = {{root, 1}};
    while (!pending.empty())
    {
        auto const [tree, depth] = pending.back();
        pending.pop_back();
        if (depth > CFormulaParse::kMaxTreeDepth)
            return true;
        ANTLR3_UINT32 const count = tree->getChildCount(tree);
        for (ANTLR3_UINT32 i = 0; i < count; ++i)
            pending.emplace_back(static_cast<pANTLR3_BASE_TREE>(tree->getChild(tree, i)), depth + 1);
    }
    return false;
}
}

class CFormulaParse::CImpl
{
public:
    explicit CImpl(char const* text)
    {
        if (text == nullptr || NestsTooDeep(text))
            return;
        // The text itself serves as the stream's name, as the runtime's own string inputs do.
        pANTLR3_UINT8 const bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
        m_Input = antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT,
                                        static_cast<ANTLR3_UINT32>(Core::CCharString::LengthOf(text)), bytes);
        if (m_Input == nullptr)
            return;
        m_Lexer = FormulaLexerNew(m_Input);
        if (m_Lexer == nullptr)
            return;
        m_Lexer->pLexer->rec->displayRecognitionError = DisplayNoRecognitionError;
        m_Tokens = antlr3CommonTokenStreamSourceNew(kTokenStreamSizeHint, TOKENSOURCE(m_Lexer));
        if (m_Tokens == nullptr)
            return;
        m_Parser = FormulaParserNew(m_Tokens);
        if (m_Parser == nullptr)
            return;
        m_Parser->pParser->rec->displayRecognitionError = DisplayNoRecognitionError;
        FormulaParser_formula_return const result = m_Parser->formula(m_Parser);
        m_Tree = result.tree;
        m_IsFormula = m_Parser->pParser->rec->state->errorCount == 0 && m_Tree != nullptr && !IsTooDeep(m_Tree);
    }

    ~CImpl()
    {
        if (m_Parser != nullptr)
            m_Parser->free(m_Parser);
        if (m_Tokens != nullptr)
            m_Tokens->free(m_Tokens);
        if (m_Lexer != nullptr)
            m_Lexer->free(m_Lexer);
        if (m_Input != nullptr)
            m_Input->close(m_Input);
    }

    CImpl(CImpl const&) = delete;
    CImpl& operator=(CImpl const&) = delete;

    pANTLR3_INPUT_STREAM m_Input = nullptr;
    pFormulaLexer m_Lexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_Tokens = nullptr;
    pFormulaParser m_Parser = nullptr;
    pANTLR3_BASE_TREE m_Tree = nullptr;
    bool m_IsFormula = false;
};

CFormulaParse::CFormulaParse(char const* text)
    : m_Impl(std::make_unique<CImpl>(text))
{
}

CFormulaParse::~CFormulaParse() = default;

bool CFormulaParse::IsFormula() const
{
    return m_Impl->m_IsFormula;
}

CFormulaNode CFormulaParse::GetTree() const
{
    return CFormulaNode(m_Impl->m_Tree);
}

char const* CFormulaParse::GetTokenName(int type) const
{
    if (m_Impl->m_Parser == nullptr)
        return nullptr;
    // The three literals take the last types, "','" the highest.
    if (type < 0 || type > T__33)
        return nullptr;
    return reinterpret_cast<char const*>(m_Impl->m_Parser->pParser->rec->state->tokenNames[type]);
}
}
