#pragma once

namespace Vela::Core
{
// Binds a viewer, control or link to a model object; the skin loader's deferred connect
// commands call it.
template <class Object>
class TIConnect
{
public:
    virtual void Connect(Object& object) = 0;
    virtual ~TIConnect() = default;
};
}
