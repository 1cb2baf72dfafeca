#pragma once

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ITypeSerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TSerializableNamedTypedPointer.h"

namespace Vela::Serialization::Testing
{
// The registry identifiers of the shapes below.
inline constexpr char kShapeInterface[] = "{EFF9AB5F-F7E2-4860-A54C-7B37AE1CB5F6}";
inline constexpr char kRoundClass[] = "{80DB1588-F330-4827-B32F-C71ECB54D44A}";
inline constexpr char kBoxClass[] = "{DA339179-2F8E-45D4-9E18-EF2899DDFFB2}";

// Small typed objects that count how many of them are alive, so that a test sees which ones
// a read deleted. A negative size refuses to be written and to be read.
class ICountedShape : public virtual ITypeSerializable
{
public:
    ICountedShape() { ++s_Alive; }
    ICountedShape(ICountedShape const& other)
        : size(other.size)
    {
        ++s_Alive;
    }
    ICountedShape& operator=(ICountedShape const&) = default;
    ~ICountedShape() override { --s_Alive; }

    bool SerializeTo(IWriteDataStream& stream) const override { return size >= 0 && stream.WriteInt("size", size); }
    bool DeSerializeFrom(IReadDataStream const& stream) override { return stream.ReadInt("size", size) && size >= 0; }

    static int GetAlive() { return s_Alive; }

    int size = 1;

private:
    static inline int s_Alive = 0;
};

// ClassId: the class's registry identifier.
template <char const* ClassId>
class TCountedShape final : public ICountedShape
{
public:
    explicit TCountedShape(int shapeSize = 1) { size = shapeSize; }
    char const* GetClassGUID() const override { return ClassId; }
};

// Both registered as ICountedShape.
using CRound = TCountedShape<kRoundClass>;
using CBox = TCountedShape<kBoxClass>;

using CNamedShape = TSerializableNamedTypedPointer<ICountedShape, kShapeInterface>;
}
