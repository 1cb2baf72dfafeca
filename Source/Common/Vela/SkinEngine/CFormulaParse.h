#pragma once

#include "Vela/SkinEngine/CFormulaNode.h"

#include <cstdint>
#include <memory>

namespace Vela::SkinEngine
{
// One run of the formula lexer and parser over a text, and the syntax tree it yields.
// The text is read in place and must outlive the parse; the tree lives as long as the
// parse. The runtime's error reports are silenced: callers log their own messages.
// The lexer, token stream and parser come from a process-wide shelf and go back to it
// with their pools emptied, since making them anew costs a hundred times the parse; an
// engine goes back with the few pools a deeply nested formula grew.
// The parser, the tree walks and the math objects built recurse, so texts that nest or
// chain deeper than real formulas ever do are refused rather than let exhaust the stack.
// Thread: one thread at a time; parses on different threads each hold their own lexer and
// parser, and share only the shelf's lock while they take or give back one.
class CFormulaParse
{
public:
    // Parentheses open at once; a text that nests deeper is not parsed.
    static constexpr int kMaxNesting = 64;
    // Levels of the syntax tree, the root being the first; a deeper tree is no formula.
    static constexpr int kMaxTreeDepth = 256;

    // Parses at once; a null text parses nothing and is no formula.
    explicit CFormulaParse(char const* text);
    // Gives the lexer and parser back to the shelf when they can serve another parse and hold
    // few pools, else frees the parser, the token stream, the lexer and the input, in this
    // order.
    ~CFormulaParse();
    CFormulaParse(CFormulaParse const&) = delete;
    CFormulaParse& operator=(CFormulaParse const&) = delete;

    // True when the parser counted no syntax error and the limits hold. Characters that
    // the lexer rejects are skipped and do not count.
    bool IsFormula() const;
    // The root of the syntax tree; only for a formula.
    CFormulaNode GetTree() const;
    // The parser's name for a token type, or null outside its table; null when the
    // parser could not be made.
    char const* GetTokenName(int type) const;

    // The texts parsed in the process so far: the tests check with it that a skin's build
    // parses each of its formulas once.
    // Thread: any.
    static std::uint64_t GetParseCount();

private:
    class CImpl;
    std::unique_ptr<CImpl> m_Impl;
};
}
