#pragma once

#include "Vela/Core/IDestroy.h"

namespace Vela::CoreUtilities
{
// Lets an owner that only knows IDestroy delete an object of any type (a CCallbackHelper
// whose subscription follows the owner's lifetime, for instance). Null is allowed.
template <class Object>
class TDestroyAdapter : public Vela::Core::IDestroy
{
public:
    explicit TDestroyAdapter(Object* object)
        : m_Object(object)
    {
    }

    ~TDestroyAdapter() override { delete m_Object; }

    TDestroyAdapter(TDestroyAdapter const&) = delete;
    TDestroyAdapter& operator=(TDestroyAdapter const&) = delete;

private:
    Object* m_Object;
};
}
