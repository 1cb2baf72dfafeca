#pragma once

#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

namespace Vela::Serialization
{
// Both directions. The bases are virtual so that an object reached through several
// serialisable interfaces still has exactly one of each.
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
};
}
