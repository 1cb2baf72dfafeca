#pragma once

#include "Vela/Core/Containers/IConstCount.h"

namespace Vela::Containers
{
// A list whose number of items its user may change; what new items hold is the
// implementing class's rule.
class ICount : public virtual IConstCount
{
public:
    virtual void SetCount(int count) = 0;
};
}
