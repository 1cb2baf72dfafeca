#pragma once

#include "Vela/Serialization/CDataBuffer.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/TCellDataObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vela::Serialization
{
// One level of named, typed values held in memory, each in its own data buffer
// cell. It is itself serialisable, as a numbered list: "ItemsCount", then
// "ItemName<i>" and "Item<i>" for each entry in table order (not writing order).
// Used by one thread at a time.
class CMemDataObject final : public TCellDataObject<CDataBuffer>, public ISerializable
{
public:
    CMemDataObject();
    ~CMemDataObject() override;
    CMemDataObject(CMemDataObject const&) = delete;
    CMemDataObject& operator=(CMemDataObject const&) = delete;

    bool IsIncremental() const override;
    std::size_t GetCount() const;
    bool WriteObject(char const* name, ISerialize const& object) override;

    // True also when the name was absent.
    bool RemoveValue(char const* name);
    void Clear();

    // True only when every write succeeded; a failed write does not stop the others.
    bool WriteContentTo(IWriteDataStream& stream) const;
    // Replaces the content. Items read whole are kept even when the result is false;
    // on duplicate names the first item wins. Reading stops at the first number with
    // neither an item nor a name, so a corrupt count costs nothing.
    bool ReadContentFrom(IReadDataStream const& stream);

    bool SerializeTo(IWriteDataStream& stream) const override;
    bool DeSerializeFrom(IReadDataStream const& stream) override;

private:
    CDataBuffer const* FindCell(char const* name) const override;
    // Nothing is shared, so a value is never compared.
    bool WriteCell(char const* name, IValueWrite const& write) override;
    // Replaces the entry with a new cell filled by set; false for a null name.
    template <class Setter>
    bool Write(char const* name, Setter set);

    std::unordered_map<std::string, std::unique_ptr<CDataBuffer>> m_Values;
};

}
