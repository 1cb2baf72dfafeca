/*
 * Keeps named values in memory, one owned data buffer for each name, and reports itself as a
 * complete state. Writes of plain values and of objects go through one helper, which replaces the
 * old cell and lets a callable fill the new one. The table can also write itself to a stream as a
 * count followed by numbered pairs of name and item, and rebuild itself from that layout.
 */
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
        // "ItemName" with index 2147483647 takes 8 + 10 characters and the terminator, 19 of the
        // 32 bytes.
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

CDataBuffer const* CMemDataObject::FindCell(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    auto const found = m_Values.find(name);
    return found != m_Values.end() ? found->second.get() : nullptr;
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

bool CMemDataObject::WriteCell(char const* name, IValueWrite const& write)
{
    return Write(name, [&](CDataBuffer& cell) { return write.FillInto(cell); });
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
    // Checked before the cast, which could otherwise turn a huge size into a negative count that
    // ReadContentFrom rejects.
    if (m_Values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    std::int32_t const count = static_cast<std::int32_t>(m_Values.size());
    bool written = stream.WriteInt("ItemsCount", count);
    std::int32_t index = 0;
    for (auto const& [name, cell] : m_Values)
    {
        // The call stands left of && so that it runs even after an earlier failure. The temporary
        // that owns the text lives until the statement ends.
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
        // The reader hands over the text; owning it here frees it on every path, the early return
        // included.
        std::unique_ptr<char[]> const ownedName(name);
        // With a count of 1000 but items 0 to 2 only, the loop stops at index 3 instead of running
        // to the end; the three items read stay in the table.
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
