/*
 * Holds one value as a tag plus either raw bytes or a child CMemDataObject, and reads and writes
 * itself through data streams. The scalar, text and binary setters go through Store, which drops
 * the old content before it copies the new. The getters check the tag first, so a value reads back
 * only as the kind it was stored as, without conversion. m_Size is above zero only together with
 * m_Bytes, and DeSerializeFrom checks loaded bytes against the tag before it reports success.
 */
#include "Vela/Serialization/CDataBuffer.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <cstring>
#include <limits>

namespace Vela::Serialization
{
namespace
{
unsigned char* CopyBytes(unsigned char const* bytes, std::size_t size)
{
    // Null stays null, which is how the null text passes through GetString.
    if (bytes == nullptr)
        return nullptr;
    unsigned char* const copy = new unsigned char[size];
    std::memcpy(copy, bytes, size);
    return copy;
}

// The bytes a scalar of each tag occupies; 0 for the tags of variable size.
std::size_t ScalarSize(std::int32_t type)
{
    switch (type)
    {
    case CDataBuffer::kBool:
        return 1;
    case CDataBuffer::kInt:
        return sizeof(std::int32_t);
    case CDataBuffer::kFloat:
        return sizeof(float);
    case CDataBuffer::kDouble:
        return sizeof(double);
    default:
        return 0;
    }
}

template <class Value>
bool NeitherLess(Value const& a, Value const& b)
{
    // 0.0 and -0.0 count as equal here, which a comparison of their bytes would deny.
    return !(a < b) && !(b < a);
}
}

// The registration call runs as part of initialising this static member.
bool const CDataBuffer::kRegistered =
    Runtime::RegisterClass<CDataBuffer, CDataBuffer>(Runtime::ClassGuid::CDataBuffer, Runtime::ClassGuid::CDataBuffer);

CDataBuffer::CDataBuffer() = default;

// Defined here because unique_ptr needs the complete CMemDataObject to delete it, and the header
// only declares that class.
CDataBuffer::~CDataBuffer() = default;

// Leaves m_Type as it was, so callers set the tag themselves.
void CDataBuffer::Free()
{
    m_Bytes.reset();
    m_Object.reset();
    m_Size = 0;
}

bool CDataBuffer::Store(EType type, void const* value, std::size_t size)
{
    // The old bytes are gone before value is copied, so value must not point into this cell's own
    // m_Bytes.
    Free();
    m_Type = type;
    // For a null value or size 0 the tag alone is kept; it then stands for the null text or the
    // empty binary value.
    if (size > 0 && value != nullptr)
    {
        m_Bytes.reset(CopyBytes(static_cast<unsigned char const*>(value), size));
        m_Size = size;
    }
    return true;
}

bool CDataBuffer::HasScalar(EType type, std::size_t size) const
{
    // A cell can carry a scalar tag without bytes, as after a failed read of "value"; without the
    // size and null checks the getters would then read through a null pointer.
    return m_Type == type && m_Size == size && m_Bytes != nullptr;
}

bool CDataBuffer::GetBool(bool& value) const
{
    if (!HasScalar(kBool, 1))
        return false;
    // Any stored byte other than 0 reads as true: a bool loaded from a byte of 2 would be undefined.
    value = m_Bytes[0] != 0;
    return true;
}

bool CDataBuffer::GetInt(std::int32_t& value) const
{
    if (!HasScalar(kInt, sizeof value))
        return false;
    // Copied rather than read through a cast pointer, since the storage is an array of unsigned
    // char and not an int object.
    std::memcpy(&value, m_Bytes.get(), sizeof value);
    return true;
}

bool CDataBuffer::GetFloat(float& value) const
{
    if (!HasScalar(kFloat, sizeof value))
        return false;
    std::memcpy(&value, m_Bytes.get(), sizeof value);
    return true;
}

bool CDataBuffer::GetDouble(double& value) const
{
    if (!HasScalar(kDouble, sizeof value))
        return false;
    std::memcpy(&value, m_Bytes.get(), sizeof value);
    return true;
}

bool CDataBuffer::GetString(char*& value) const
{
    if (m_Type != kString)
        return false;
    // The caller owns the copy and frees it with delete[]. A null text also succeeds and sets
    // value to null.
    value = reinterpret_cast<char*>(CopyBytes(m_Bytes.get(), m_Size));
    return true;
}

bool CDataBuffer::GetBinary(unsigned char*& data, std::int32_t& count) const
{
    if (m_Type != kBinary)
        return false;
    data = CopyBytes(m_Bytes.get(), m_Size);
    // An empty binary cell has no array, so success can come with null data and count 0.
    count = data != nullptr ? static_cast<std::int32_t>(m_Size) : 0;
    return true;
}

bool CDataBuffer::GetObject(IDeSerialize& object) const
{
    if (m_Type != kObject || m_Object == nullptr)
        return false;
    return object.DeSerializeFrom(*m_Object);
}

bool CDataBuffer::SetBool(bool const& value)
{
    unsigned char const byte = value ? 1 : 0;
    return Store(kBool, &byte, sizeof byte);
}

bool CDataBuffer::SetInt(std::int32_t const& value)
{
    return Store(kInt, &value, sizeof value);
}

bool CDataBuffer::SetFloat(float const& value)
{
    return Store(kFloat, &value, sizeof value);
}

bool CDataBuffer::SetDouble(double const& value)
{
    return Store(kDouble, &value, sizeof value);
}

bool CDataBuffer::SetString(char const* value)
{
    if (value == nullptr)
        return Store(kString, nullptr, 0);
    // The NUL is stored too, so the empty text takes 1 byte and stays distinct from the null text,
    // which takes none.
    return Store(kString, value, std::strlen(value) + 1);
}

bool CDataBuffer::SetBinary(unsigned char const* data, std::int32_t count)
{
    if (count < 0 || (data == nullptr && count > 0))
    {
        Store(kBinary, nullptr, 0);
        return false;
    }
    return Store(kBinary, data, static_cast<std::size_t>(count));
}

bool CDataBuffer::SetObject(ISerialize const& object)
{
    // The child is written before the old value goes, so an object that reads this
    // cell while it writes itself still finds it intact.
    auto child = std::make_unique<CMemDataObject>();
    object.SerializeTo(*child);
    Free();
    m_Type = kObject;
    m_Object = std::move(child);
    return true;
}

bool CDataBuffer::EqualsBool(bool const& value) const
{
    return HasScalar(kBool, 1) && (m_Bytes[0] != 0) == value;
}

bool CDataBuffer::EqualsInt(std::int32_t const& value) const
{
    return HasScalar(kInt, sizeof value) && std::memcmp(m_Bytes.get(), &value, sizeof value) == 0;
}

bool CDataBuffer::EqualsFloat(float const& value) const
{
    float stored = 0.0f;
    return GetFloat(stored) && NeitherLess(stored, value);
}

bool CDataBuffer::EqualsDouble(double const& value) const
{
    double stored = 0.0;
    return GetDouble(stored) && NeitherLess(stored, value);
}

bool CDataBuffer::EqualsString(char const* value) const
{
    if (m_Type != kString)
        return false;
    if (value == nullptr || m_Bytes == nullptr)
        return value == nullptr && m_Bytes == nullptr;
    return std::strcmp(reinterpret_cast<char const*>(m_Bytes.get()), value) == 0;
}

bool CDataBuffer::EqualsBinary(unsigned char const* data, std::int32_t count) const
{
    if (m_Type != kBinary || count < 0)
        return false;
    // Null data counts as no bytes whatever count says: null with count 5 equals an empty binary
    // cell.
    std::size_t const size = data != nullptr ? static_cast<std::size_t>(count) : 0;
    if (size != m_Size)
        return false;
    return size == 0 || std::memcmp(m_Bytes.get(), data, size) == 0;
}

bool CDataBuffer::SerializeTo(IWriteDataStream& stream) const
{
    bool const typeWritten = stream.WriteInt("type", m_Type);
    bool valueWritten = false;
    if (m_Type == kObject && m_Object != nullptr)
        valueWritten = stream.WriteObject("value", *m_Object);
    else if (m_Size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        valueWritten = stream.WriteBinary("value", m_Bytes.get(), static_cast<std::int32_t>(m_Size));
    return typeWritten && valueWritten;
}

bool CDataBuffer::AcceptsStoredBytes() const
{
    switch (m_Type)
    {
    case kNothing:
        return m_Size == 0;
    case kBool:
    case kInt:
    case kFloat:
    case kDouble:
        return m_Size == ScalarSize(m_Type);
    // EqualsString runs strcmp over these bytes, so a text without its NUL would be read past the
    // end.
    case kString:
        // No bytes is the null text; otherwise the text must end in its NUL.
        return m_Size == 0 || m_Bytes[m_Size - 1] == '\0';
    case kBinary:
        return true;
    default:
        return false;
    }
}

bool CDataBuffer::DeSerializeFrom(IReadDataStream const& stream)
{
    Free();
    // Starts from the current tag: if the read fails and leaves type alone, the value is still
    // read as that kind, but the answer is false.
    std::int32_t type = m_Type;
    bool const typeRead = stream.ReadInt("type", type);
    if (type < kNothing || type > kBinary)
    {
        m_Type = kNothing;
        return false;
    }
    m_Type = type;

    if (m_Type == kObject)
    {
        auto child = std::make_unique<CMemDataObject>();
        bool const valueRead = stream.ReadObject("value", *child);
        // An incremental stream keeps the (empty) child: its absent values mean unchanged.
        if (valueRead || stream.IsIncremental())
            m_Object = std::move(child);
        return typeRead && valueRead;
    }

    unsigned char* bytes = nullptr;
    std::int32_t count = 0;
    if (!stream.ReadBinary("value", bytes, count))
        return false;
    // Takes ownership at once, so the array is freed on the refusals below and when count is 0.
    std::unique_ptr<unsigned char[]> owned(bytes);
    if (count > 0 && owned != nullptr)
    {
        m_Bytes = std::move(owned);
        m_Size = static_cast<std::size_t>(count);
    }
    else if (count != 0)
    {
        m_Type = kNothing;
        return false;
    }
    // An int cell that arrives with 3 bytes, for example, fails here and ends up as kNothing.
    if (!AcceptsStoredBytes())
    {
        Free();
        m_Type = kNothing;
        return false;
    }
    return typeRead;
}

char const* CDataBuffer::GetClassGUID() const
{
    return Runtime::ClassGuid::CDataBuffer;
}
}
