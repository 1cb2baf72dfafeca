#pragma once

#include "Vela/Core/CCharString.h"

namespace Vela::Core
{
// Walks the items of a text separated by one character ("Off;On"), forward or
// backward; empty items (two adjacent separators, a separator at either end) are
// kept. The tokenizer is itself the current token. The source is borrowed and must
// outlive the tokenizer.
class CCharStringTokenizer : public CCharString
{
public:
    CCharStringTokenizer(CCharString const& source, char separator);

    // Each move leaves the token it reached, or ends the walk (IsEnd) with an
    // empty token. After the end, Previous gives the last item again and Next
    // stays at the end.
    void First();
    void Next();
    void Last();
    void Previous();
    bool IsEnd() const { return m_End; }
    CCharString const& GetToken() const { return *this; }

private:
    void SetToken(int first, int end);
    void Finish();

    CCharString const* m_Source;
    char m_Separator;
    // Forward: the separator that ends the current token (or the source length after
    // the last one). Backward: the separator before it (or -1 before the first one).
    int m_Position;
    int m_Direction;
    bool m_End;
};
}
