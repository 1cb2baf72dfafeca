#pragma once

namespace Vela::Core
{
// Anything that must be destroyed by an owner that does not know its type.
class IDestroy
{
public:
    virtual ~IDestroy() = default;
};
}
