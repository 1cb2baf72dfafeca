#pragma once

namespace Vela::Containers
{
// Anything with a number of items. A virtual base of the container interfaces, so
// that a class offering several views of one list counts it once.
class IConstCount
{
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() = default;
};
}
