#pragma once

namespace Vela::Core
{
// A listener of an argument-carrying event provider: each notification hands it one value
// (for instance the rectangle to redraw).
template <class Argument>
class TIArgNotify
{
public:
    virtual void OnNotify(Argument argument) = 0;
    virtual ~TIArgNotify() = default;
};
}
