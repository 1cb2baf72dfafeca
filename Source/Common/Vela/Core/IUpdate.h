#pragma once

namespace Vela::Core
{
// An object that brings its derived state up to date on request.
class IUpdate
{
public:
    virtual void Update() = 0;
    virtual ~IUpdate() = default;
};
}
