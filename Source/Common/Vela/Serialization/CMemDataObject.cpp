#include "Vela/Serialization/CMemDataObject.h"

#include "Vela/Core/NumberText.h"
#include "Vela/Serialization/CDataBuffer.h"

#include <cstdint>
#include <limits>

namespace Vela::Serialization
{
namespace
{
// A fresh object reserves room for this many entries.
constexpr std::size_t kInitialCapacity = 100;

// Room for the prefix and any 32-bit index.
struct CItemName
{
    CItemName(char const* prefix, std::int32_t index)
    {
        Core::NumberText::Format(text, sizeof text, "%s%d", prefix, index);
    }
    char text[32];
};
}

CMemDataObject::CMemDataObject()
{
    m_Values.reserve(kInitialCapacity);
}

CMemDataObject::~CMemDataObject() = default;

bool CMemDataObject::IsIncremental() const
{
    return false;
}

CDataBuffer const* CMemDataObject::Find(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    auto const found = m_Values.find(name);
    return found != m_Values.end() ? found->second.get() : nullptr;
}

bool CMemDataObject::ReadBool(char const* name, bool& value) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetBool(value);
}

bool CMemDataObject::ReadInt(char const* name, std::int32_t& value) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetInt(value);
}

bool CMemDataObject::ReadFloat(char const* name, float& value) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetFloat(value);
}

bool CMemDataObject::ReadDouble(char const* name, double& value) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetDouble(value);
}

bool CMemDataObject::ReadString(char const* name, char*& value) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetString(value);
}

bool CMemDataObject::ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetBinary(data, count);
}

bool CMemDataObject::ReadObject(char const* name, IDeSerialize& object) const
{
    CDataBuffer const* const cell = Find(name);
    return cell != nullptr && cell->GetObject(object);
}

bool CMemDataObject::HasValue(char const* name) const
{
    return Find(name) != nullptr;
}

std::size_t CMemDataObject::GetCount() const
{
    return m_Values.size();
}

template <class Setter>
bool CMemDataObject::Write(char const* name, Setter set)
{
    if (name == nullptr)
        return false;
    RemoveValue(name);
    auto cell = std::make_unique<CDataBuffer>();
    bool const written = set(*cell);
    m_Values.emplace(name, std::move(cell));
    return written;
}

bool CMemDataObject::WriteBool(char const* name, bool const& value)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetBool(value); });
}

bool CMemDataObject::WriteInt(char const* name, std::int32_t const& value)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetInt(value); });
}

bool CMemDataObject::WriteFloat(char const* name, float const& value)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetFloat(value); });
}

bool CMemDataObject::WriteDouble(char const* name, double const& value)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetDouble(value); });
}

bool CMemDataObject::WriteString(char const* name, char const* value)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetString(value); });
}

bool CMemDataObject::WriteBinary(char const* name, unsigned char const* data, std::int32_t count)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetBinary(data, count); });
}

bool CMemDataObject::WriteObject(char const* name, ISerialize const& object)
{
    return Write(name, [&](CDataBuffer& cell) { return cell.SetObject(object); });
}

bool CMemDataObject::RemoveValue(char const* name)
{
    if (name != nullptr)
        m_Values.erase(name);
    return true;
}

void CMemDataObject::Clear()
{
    m_Values.clear();
}

bool CMemDataObject::WriteContentTo(IWriteDataStream& stream) const
{
    if (m_Values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    std::int32_t const count = static_cast<std::int32_t>(m_Values.size());
    bool written = stream.WriteInt("ItemsCount", count);
    std::int32_t index = 0;
    for (auto const& [name, cell] : m_Values)
    {
        written = stream.WriteString(CItemName("ItemName", index).text, name.c_str()) && written;
        written = stream.WriteObject(CItemName("Item", index).text, *cell) && written;
        ++index;
    }
    return written;
}

bool CMemDataObject::ReadContentFrom(IReadDataStream const& stream)
{
    Clear();
    std::int32_t count = 0;
    bool complete = stream.ReadInt("ItemsCount", count);
    if (count < 0)
        return false;
    for (std::int32_t index = 0; index < count; ++index)
    {
        auto cell = std::make_unique<CDataBuffer>();
        bool const itemRead = stream.ReadObject(CItemName("Item", index).text, *cell);
        char* name = nullptr;
        bool const nameRead = stream.ReadString(CItemName("ItemName", index).text, name);
        std::unique_ptr<char[]> const ownedName(name);
        if (!itemRead && !nameRead)
            return false;
        if (itemRead && ownedName != nullptr)
            m_Values.emplace(ownedName.get(), std::move(cell));
        else
            complete = false;
    }
    return complete;
}

bool CMemDataObject::SerializeTo(IWriteDataStream& stream) const
{
    return WriteContentTo(stream);
}

bool CMemDataObject::DeSerializeFrom(IReadDataStream const& stream)
{
    return ReadContentFrom(stream);
}
}
