#pragma once

#include "Vela/Serialization/IReadWriteDataStream.h"
#include "Vela/Serialization/ISerializable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vela::Serialization
{
class CDataBuffer;

// One level of named, typed values held in memory, each in its own data buffer
// cell. It is itself serialisable, as a numbered list: "ItemsCount", then
// "ItemName<i>" and "Item<i>" for each entry in table order (not writing order).
// Used by one thread at a time.
class CMemDataObject final : public IReadWriteDataStream, public ISerializable
{
public:
    CMemDataObject();
    ~CMemDataObject() override;
    CMemDataObject(CMemDataObject const&) = delete;
    CMemDataObject& operator=(CMemDataObject const&) = delete;

    bool IsIncremental() const override;
    bool ReadBool(char const* name, bool& value) const override;
    bool ReadInt(char const* name, std::int32_t& value) const override;
    bool ReadFloat(char const* name, float& value) const override;
    bool ReadDouble(char const* name, double& value) const override;
    bool ReadString(char const* name, char*& value) const override;
    bool ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const override;
    bool ReadObject(char const* name, IDeSerialize& object) const override;

    bool HasValue(char const* name) const;
    std::size_t GetCount() const;

    // A write replaces whatever the name held, whatever its kind; false for a null name.
    bool WriteBool(char const* name, bool const& value) override;
    bool WriteInt(char const* name, std::int32_t const& value) override;
    bool WriteFloat(char const* name, float const& value) override;
    bool WriteDouble(char const* name, double const& value) override;
    bool WriteString(char const* name, char const* value) override;
    bool WriteBinary(char const* name, unsigned char const* data, std::int32_t count) override;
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
    CDataBuffer const* Find(char const* name) const;
    // Replaces the entry with a new cell filled by set; false for a null name.
    template <class Setter>
    bool Write(char const* name, Setter set);

    std::unordered_map<std::string, std::unique_ptr<CDataBuffer>> m_Values;
};
}
