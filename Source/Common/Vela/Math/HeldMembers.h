#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Serialization
{
class IReadDataStream;
class IWriteDataStream;
}

// The stored form of the math objects that one math object holds (the function of a proxy,
// the members of a composition): a typed record under the member's key, and the default
// that takes the place of a member that cannot be read. Defaults: the shared Identity and
// Average functions, borrowed; a new constant 0, owned.
namespace Vela::Math::HeldMembers
{
// The registry identifier of each math interface, for the typed readers.
template <class Object>
inline constexpr char const* kInterfaceGuid = nullptr;
template <>
inline constexpr char const* kInterfaceGuid<IConstant> = Runtime::InterfaceGuid::IConstant;
template <>
inline constexpr char const* kInterfaceGuid<IFunction> = Runtime::InterfaceGuid::IFunction;
template <>
inline constexpr char const* kInterfaceGuid<IBinaryFunction> = Runtime::InterfaceGuid::IBinaryFunction;

// Writes the object (may be null) as a typed record under key; the stream's answer.
bool Write(Serialization::IWriteDataStream& stream, char const* key, Serialization::ITypeSerializable const* object);

// Reads the record under key into the holder, in place for an owned object of the stored
// class. The answer is the stream's for key. A record that cannot be read from a complete
// stream, and a record marked null from any stream, leave the default in the holder; an
// incremental stream otherwise keeps the holder as it was.
bool Read(Serialization::IReadDataStream const& stream, char const* key,
          Core::TOwnershipWithClone<IFunction const>& holder);
bool Read(Serialization::IReadDataStream const& stream, char const* key,
          Core::TOwnershipWithClone<IBinaryFunction const>& holder);
bool Read(Serialization::IReadDataStream const& stream, char const* key,
          Core::TOwnershipWithClone<IConstant const>& holder);

// Puts the default in the holder, deleting an owned object that it replaces.
void SetDefault(Core::TOwnershipWithClone<IFunction const>& holder);
void SetDefault(Core::TOwnershipWithClone<IBinaryFunction const>& holder);
void SetDefault(Core::TOwnershipWithClone<IConstant const>& holder);
}
