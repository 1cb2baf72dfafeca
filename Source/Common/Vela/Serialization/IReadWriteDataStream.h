#pragma once

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

namespace Vela::Serialization
{
// What every data object of the framework implements.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
};
}
