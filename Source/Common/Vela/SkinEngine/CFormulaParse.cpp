#include "Vela/SkinEngine/CFormulaParse.h"

#include "Platform/Locks/CMutex.h"

#include "Vela/Core/CCharString.h"

#include <atomic>
#include <mutex>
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

// Every node of the tree under root, parents before their children, and whether a node
// lies deeper than kMaxTreeDepth. Without recursion, since the tree may be as deep as the
// text is long.
bool CollectNodes(pANTLR3_BASE_TREE root, std::vector<pANTLR3_BASE_TREE>& nodes)
{
    bool tooDeep = false;
    std::vector<std::pair<pANTLR3_BASE_TREE, int>> pending = {{root, 1}};
    while (!pending.empty())
    {
        auto const [tree, depth] = pending.back();
        pending.pop_back();
        nodes.push_back(tree);
        tooDeep = tooDeep || depth > CFormulaParse::kMaxTreeDepth;
        ANTLR3_UINT32 const count = tree->getChildCount(tree);
        for (ANTLR3_UINT32 i = 0; i < count; ++i)
            pending.emplace_back(static_cast<pANTLR3_BASE_TREE>(tree->getChild(tree, i)), depth + 1);
    }
    return !tooDeep;
}

// The pools of each runtime factory a kept engine may hold. A formula nested as deep as
// kMaxNesting needs three pools of tree child vectors, and an engine made anew for each such
// formula cost up to sixty times its parse; a far longer formula leaves its engine to be freed,
// so that the kept engines hold a few megabytes at most.
constexpr ANTLR3_INT32 kMostKeptPools = 4;

// Whether a factory whose last pool has the index holds few enough pools to be kept.
bool HoldsFewPools(ANTLR3_INT32 lastPool)
{
    return lastPool < kMostKeptPools;
}

// An input stream, the lexer, token stream and parser over it, made once and run again over
// each new text. Making them costs about a millisecond: the runtime allocates and clears
// about a megabyte of token, tree and vector pools, most of which a formula never touches.
// Thread: one thread at a time.
class CFormulaEngine
{
public:
    // Null when the runtime could not make one of the parts.
    static std::unique_ptr<CFormulaEngine> Make(pANTLR3_UINT8 text, ANTLR3_UINT32 length)
    {
        std::unique_ptr<CFormulaEngine> engine(new CFormulaEngine());
        // The text itself serves as the stream's name, as the runtime's own string inputs do.
        engine->m_Input = antlr3StringStreamNew(text, ANTLR3_ENC_8BIT, length, text);
        if (engine->m_Input == nullptr)
            return nullptr;
        engine->m_Lexer = FormulaLexerNew(engine->m_Input);
        if (engine->m_Lexer == nullptr)
            return nullptr;
        engine->m_Lexer->pLexer->rec->displayRecognitionError = DisplayNoRecognitionError;
        engine->m_Tokens = antlr3CommonTokenStreamSourceNew(kTokenStreamSizeHint, TOKENSOURCE(engine->m_Lexer));
        if (engine->m_Tokens == nullptr)
            return nullptr;
        engine->m_Parser = FormulaParserNew(engine->m_Tokens);
        if (engine->m_Parser == nullptr)
            return nullptr;
        engine->m_Parser->pParser->rec->displayRecognitionError = DisplayNoRecognitionError;
        engine->m_StringCount = engine->m_Input->strFactory->index;
        return engine;
    }

    // Frees the parser, the token stream, the lexer and the input, in this order.
    ~CFormulaEngine()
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

    CFormulaEngine(CFormulaEngine const&) = delete;
    CFormulaEngine& operator=(CFormulaEngine const&) = delete;

    // Points an engine that has served before at a new text, from its start, with every
    // recognizer and token pool as new. Its tree nodes came back through Recycle.
    void Restart(pANTLR3_UINT8 text, ANTLR3_UINT32 length)
    {
        m_Input->reuse(m_Input, text, length, text);
        m_Lexer->reset(m_Lexer);
        m_Lexer->pLexer->rec->state->tokFactory->reset(m_Lexer->pLexer->rec->state->tokFactory);
        m_Tokens->reset(m_Tokens);
        m_Parser->reset(m_Parser);
        m_Parser->adaptor->tokenFactory->reset(m_Parser->adaptor->tokenFactory);
    }

    // The syntax tree of the text, or null; valid until the next Restart or Recycle.
    pANTLR3_BASE_TREE Parse() { return m_Parser->formula(m_Parser).tree; }

    bool CountedNoError() const { return m_Parser->pParser->rec->state->errorCount == 0; }

    // Gives nodes (a parse's whole tree) back to the runtime's tree pool when the engine can
    // serve another parse, and says whether it can: no recognizer error or
    // exception left behind, no string made, and no factory grown past kMostKeptPools pools,
    // so that a kept engine holds little more memory than a new one. The token factories
    // start again from their first pool at each restart; the tree and vector factories hand
    // out the nodes and vectors given back before they take new ones from their pools.
    bool Recycle(std::vector<pANTLR3_BASE_TREE> const& nodes)
    {
        pANTLR3_RECOGNIZER_SHARED_STATE const lexing = m_Lexer->pLexer->rec->state;
        pANTLR3_RECOGNIZER_SHARED_STATE const parsing = m_Parser->pParser->rec->state;
        pANTLR3_ARBORETUM const trees = static_cast<pANTLR3_COMMON_TREE_ADAPTOR>(m_Parser->adaptor->super)->arboretum;
        bool const reusable = lexing->errorCount == 0 && lexing->exception == nullptr && parsing->errorCount == 0 &&
                              parsing->exception == nullptr && m_Input->strFactory->index == m_StringCount &&
                              HoldsFewPools(lexing->tokFactory->maxPool) &&
                              HoldsFewPools(m_Parser->adaptor->tokenFactory->maxPool) &&
                              HoldsFewPools(trees->thisPool) && HoldsFewPools(trees->vFactory->thisPool) &&
                              HoldsFewPools(m_Parser->vectors->thisPool);
        if (!reusable)
            return false;
        // Children first: a node's reuse empties its list of children.
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            (*node)->reuse(*node);
        return true;
    }

    // The parser's name for a token type, or null outside its table.
    char const* GetTokenName(int type) const
    {
        // The three literals take the last types, "','" the highest.
        if (type < 0 || type > T__33)
            return nullptr;
        return reinterpret_cast<char const*>(m_Parser->pParser->rec->state->tokenNames[type]);
    }

private:
    CFormulaEngine() = default;

    pANTLR3_INPUT_STREAM m_Input = nullptr;
    pFormulaLexer m_Lexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_Tokens = nullptr;
    pFormulaParser m_Parser = nullptr;
    // The strings of the input's factory once made: its name.
    ANTLR3_UINT32 m_StringCount = 0;
};

// Engines between parses, for the next parse on any thread; freed when the process or the
// library that holds them ends. Two serve a model thread and a GUI thread that load at once.
// Thread: any. Takes the shelf's lock, held only to take or put an engine.
class CEngineShelf
{
public:
    // An idle engine, restarted over text, or a new one; null when none could be made.
    std::unique_ptr<CFormulaEngine> Take(pANTLR3_UINT8 text, ANTLR3_UINT32 length)
    {
        std::unique_ptr<CFormulaEngine> engine;
        {
            std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
            if (!m_Idle.empty())
            {
                engine = std::move(m_Idle.back());
                m_Idle.pop_back();
            }
        }
        if (engine == nullptr)
            return CFormulaEngine::Make(text, length);
        engine->Restart(text, length);
        return engine;
    }

    // Keeps engine for a later parse, or frees it when enough are kept.
    void Put(std::unique_ptr<CFormulaEngine> engine)
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        if (m_Idle.size() < kMaxIdle)
            m_Idle.push_back(std::move(engine));
    }

private:
    static constexpr std::size_t kMaxIdle = 2;

    Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::ProcessTables};
    std::vector<std::unique_ptr<CFormulaEngine>> m_Idle;
};

CEngineShelf& GetShelf()
{
    static CEngineShelf shelf;
    return shelf;
}

std::atomic<std::uint64_t> s_ParseCount{0};
}

class CFormulaParse::CImpl
{
public:
    explicit CImpl(char const* text)
    {
        if (text == nullptr || NestsTooDeep(text))
            return;
        s_ParseCount.fetch_add(1, std::memory_order_relaxed);
        pANTLR3_UINT8 const bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
        m_Engine = GetShelf().Take(bytes, static_cast<ANTLR3_UINT32>(Core::CCharString::LengthOf(text)));
        if (m_Engine == nullptr)
            return;
        m_Tree = m_Engine->Parse();
        bool const withinLimits = m_Tree != nullptr && CollectNodes(m_Tree, m_Nodes);
        m_IsFormula = m_Engine->CountedNoError() && withinLimits;
    }

    // The engine goes back to the shelf only when it can serve another parse as it is.
    ~CImpl()
    {
        if (m_Engine != nullptr && m_Engine->Recycle(m_Nodes))
            GetShelf().Put(std::move(m_Engine));
    }

    CImpl(CImpl const&) = delete;
    CImpl& operator=(CImpl const&) = delete;

    std::unique_ptr<CFormulaEngine> m_Engine;
    pANTLR3_BASE_TREE m_Tree = nullptr;
    // Every node of the tree, given back to the engine with the parse.
    std::vector<pANTLR3_BASE_TREE> m_Nodes;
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

std::uint64_t CFormulaParse::GetParseCount()
{
    return s_ParseCount.load(std::memory_order_relaxed);
}

char const* CFormulaParse::GetTokenName(int type) const
{
    if (m_Impl->m_Engine == nullptr)
        return nullptr;
    return m_Impl->m_Engine->GetTokenName(type);
}
}
