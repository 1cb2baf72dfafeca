/*
 * Holds one value either as a plain CDataBuffer or as a child CIncrementalMemDataObject, not both
 * at once. The scalar, text and binary setters reach the plain cell through Scalar(), which drops
 * a child, while SetObject hands its new child to Attach(), which drops the plain value. Getters
 * and comparisons answer false when the cell holds the other form or nothing. SetObject also
 * reports whether the object matches the one in a reference cell, and Equals compares two whole
 * cells.
 */
#include "Vela/Serialization/CIncrementalDataBuffer.h"

#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

#include <cstring>
#include <utility>

namespace Vela::Serialization
{
namespace
{
template <class Value>
bool SameBytes(Value const& a, Value const& b)
{
    // Stricter than the Equals methods for float and double: 0.0 and -0.0 differ here, and a NaN
    // equals only a NaN with the same bits.
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

// Reads both cells as one kind and compares what they hold byte for byte.
template <class Value>
bool SameScalar(CIncrementalDataBuffer const& a, CIncrementalDataBuffer const& b,
                bool (CIncrementalDataBuffer::*get)(Value&) const)
{
    Value x{};
    Value y{};
    return (a.*get)(x) && (b.*get)(y) && SameBytes(x, y);
}

bool SameText(CIncrementalDataBuffer const& a, CIncrementalDataBuffer const& b)
{
    char* x = nullptr;
    char* y = nullptr;
    // If the first read fails the second is not made, and y stays null.
    bool const read = a.GetString(x) && b.GetString(y);
    // Both copies get an owner before the first return, because a may have handed out its text
    // even when b refused.
    std::unique_ptr<char[]> const ownedX(x);
    std::unique_ptr<char[]> const ownedY(y);
    if (!read)
        return false;
    // At least one side is null here, so comparing the pointers is true only when both are.
    if (x == nullptr || y == nullptr)
        return x == y;
    return std::strcmp(x, y) == 0;
}

bool SameBinary(CIncrementalDataBuffer const& a, CIncrementalDataBuffer const& b)
{
    unsigned char* x = nullptr;
    unsigned char* y = nullptr;
    std::int32_t countX = 0;
    std::int32_t countY = 0;
    bool const read = a.GetBinary(x, countX) && b.GetBinary(y, countY);
    std::unique_ptr<unsigned char[]> const ownedX(x);
    std::unique_ptr<unsigned char[]> const ownedY(y);
    // The count check comes first, so memcmp sees two arrays of equal length, and with count 0 it
    // is not called on what may be null pointers.
    return read && countX == countY && (countX == 0 || std::memcmp(x, y, static_cast<std::size_t>(countX)) == 0);
}
}

CIncrementalDataBuffer::CIncrementalDataBuffer() = default;

CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

// Gives the setters a plain cell to write to. An existing one is reused, since its own setter
// replaces both tag and bytes.
CDataBuffer& CIncrementalDataBuffer::Scalar()
{
    m_Child.reset();
    // Built in place because CDataBuffer cannot be copied.
    if (!m_Value)
        m_Value.emplace();
    return *m_Value;
}

bool CIncrementalDataBuffer::GetBool(bool& value) const
{
    // An absent plain cell answers false and leaves value untouched; the getters below work the
    // same way.
    return m_Value && m_Value->GetBool(value);
}

bool CIncrementalDataBuffer::GetInt(std::int32_t& value) const
{
    return m_Value && m_Value->GetInt(value);
}

bool CIncrementalDataBuffer::GetFloat(float& value) const
{
    return m_Value && m_Value->GetFloat(value);
}

bool CIncrementalDataBuffer::GetDouble(double& value) const
{
    return m_Value && m_Value->GetDouble(value);
}

bool CIncrementalDataBuffer::GetString(char*& value) const
{
    return m_Value && m_Value->GetString(value);
}

bool CIncrementalDataBuffer::GetBinary(unsigned char*& data, std::int32_t& count) const
{
    return m_Value && m_Value->GetBinary(data, count);
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& object) const
{
    // Objects are read from m_Child, not through the plain cell's own GetObject, because Scalar()
    // cells are given only scalars, texts and binary values.
    return m_Child != nullptr && object.DeSerializeFrom(*m_Child);
}

bool CIncrementalDataBuffer::SetBool(bool const& value)
{
    return Scalar().SetBool(value);
}

bool CIncrementalDataBuffer::SetInt(std::int32_t const& value)
{
    return Scalar().SetInt(value);
}

bool CIncrementalDataBuffer::SetFloat(float const& value)
{
    return Scalar().SetFloat(value);
}

bool CIncrementalDataBuffer::SetDouble(double const& value)
{
    return Scalar().SetDouble(value);
}

bool CIncrementalDataBuffer::SetString(char const* value)
{
    return Scalar().SetString(value);
}

bool CIncrementalDataBuffer::SetBinary(unsigned char const* data, std::int32_t count)
{
    // Scalar() runs before the arguments are checked, so even a refused value replaces a child and
    // leaves an empty binary cell.
    return Scalar().SetBinary(data, count);
}

bool CIncrementalDataBuffer::SetObject(ISerialize const& object, CIncrementalDataBuffer const* reference,
                                       bool& unchanged)
{
    // A missing reference, or one that holds no object, gives the new child nothing to compare
    // with.
    CIncrementalMemDataObject const* const referenceChild = reference != nullptr ? reference->GetChild() : nullptr;
    // The child is written before the old value goes, so an object that reads this
    // cell while it writes itself still finds it intact.
    auto child = std::make_unique<CIncrementalMemDataObject>(referenceChild, false);
    bool const written = object.SerializeTo(*child);
    // Must be read before the child is moved into the cell, since the local pointer is null
    // afterwards.
    unchanged = child->IsUnchanged();
    // The child is attached even when the object's write failed; only the return value tells the
    // caller.
    Attach(std::move(child));
    return written;
}

bool CIncrementalDataBuffer::EqualsBool(bool const& value) const
{
    return m_Value && m_Value->EqualsBool(value);
}

bool CIncrementalDataBuffer::EqualsInt(std::int32_t const& value) const
{
    return m_Value && m_Value->EqualsInt(value);
}

bool CIncrementalDataBuffer::EqualsFloat(float const& value) const
{
    return m_Value && m_Value->EqualsFloat(value);
}

bool CIncrementalDataBuffer::EqualsDouble(double const& value) const
{
    return m_Value && m_Value->EqualsDouble(value);
}

bool CIncrementalDataBuffer::EqualsString(char const* value) const
{
    return m_Value && m_Value->EqualsString(value);
}

bool CIncrementalDataBuffer::EqualsBinary(unsigned char const* data, std::int32_t count) const
{
    return m_Value && m_Value->EqualsBinary(data, count);
}

bool CIncrementalDataBuffer::Equals(CIncrementalDataBuffer const& other) const
{
    std::int32_t const type = GetType();
    // Cells of different kinds differ even if their numbers agree: int 1 does not equal float 1.0.
    if (type != other.GetType())
        return false;
    switch (type)
    {
    case CDataBuffer::kNothing:
        return true;
    case CDataBuffer::kObject:
        // Compares addresses, not contents. A child has one owning cell, so two separate cells
        // that hold objects count as different.
        return m_Child == other.m_Child;
    case CDataBuffer::kBool:
        return SameScalar<bool>(*this, other, &CIncrementalDataBuffer::GetBool);
    case CDataBuffer::kInt:
        return SameScalar<std::int32_t>(*this, other, &CIncrementalDataBuffer::GetInt);
    case CDataBuffer::kFloat:
        return SameScalar<float>(*this, other, &CIncrementalDataBuffer::GetFloat);
    case CDataBuffer::kDouble:
        return SameScalar<double>(*this, other, &CIncrementalDataBuffer::GetDouble);
    case CDataBuffer::kString:
        return SameText(*this, other);
    // With the other tags handled above, this is the binary case.
    default:
        return SameBinary(*this, other);
    }
}

std::int32_t CIncrementalDataBuffer::GetType() const
{
    // A child decides the kind; without one the plain cell's tag does, and an empty cell reports
    // kNothing.
    if (m_Child != nullptr)
        return CDataBuffer::kObject;
    return m_Value ? m_Value->GetType() : static_cast<std::int32_t>(CDataBuffer::kNothing);
}

CIncrementalMemDataObject const* CIncrementalDataBuffer::GetChild() const
{
    return m_Child.get();
}

CIncrementalMemDataObject* CIncrementalDataBuffer::GetChild()
{
    return m_Child.get();
}

// Takes ownership of the child and drops any plain value, which keeps the two forms exclusive. A
// null child leaves the cell empty.
void CIncrementalDataBuffer::Attach(std::unique_ptr<CIncrementalMemDataObject> child)
{
    m_Value.reset();
    m_Child = std::move(child);
}
}
