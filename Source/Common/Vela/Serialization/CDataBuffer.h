#pragma once

#include "Vela/Serialization/IDataHolder.h"
#include "Vela/Serialization/ITypeSerializable.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vela::Serialization
{
class CMemDataObject;

// The cell of one named value inside a memory data object: a type tag and the
// value's bytes in machine byte order, or a child memory data object. It serialises
// itself as "type" (the tag) and "value" (the bytes, or the child object), and is a
// creatable class registered under its class identifier as its own interface.
class CDataBuffer final : public IDataHolder, public ITypeSerializable
{
public:
    // Type tags; they are stored in files.
    enum EType : std::int32_t
    {
        kNothing = -1,
        kObject = 0,
        kBool = 1,
        kInt = 2,
        kFloat = 3,
        kDouble = 4,
        kString = 5,
        kBinary = 6,
    };

    CDataBuffer();
    ~CDataBuffer() override;
    CDataBuffer(CDataBuffer const&) = delete;
    CDataBuffer& operator=(CDataBuffer const&) = delete;

    std::int32_t GetType() const { return m_Type; }

    bool GetBool(bool& value) const override;
    bool GetInt(std::int32_t& value) const override;
    bool GetFloat(float& value) const override;
    bool GetDouble(double& value) const override;
    bool GetString(char*& value) const override;
    bool GetBinary(unsigned char*& data, std::int32_t& count) const override;
    bool GetObject(IDeSerialize& object) const override;

    // These succeed, except SetBinary with a negative count or with null data and a
    // positive count: the cell then holds an empty binary value and answers false.
    bool SetBool(bool const& value) override;
    bool SetInt(std::int32_t const& value) override;
    bool SetFloat(float const& value) override;
    bool SetDouble(double const& value) override;
    // A null text is held as the null text of kind kString.
    bool SetString(char const* value) override;
    bool SetBinary(unsigned char const* data, std::int32_t count) override;
    // The child object is kept even when the object's own write fails.
    bool SetObject(ISerialize const& object) override;

    // True only for a cell of the same kind holding an equal value. Floats and
    // doubles are equal when neither is less than the other, so a NaN on either side
    // equals any value (snapshots of the undo history share cells by this rule).
    bool EqualsBool(bool const& value) const;
    bool EqualsInt(std::int32_t const& value) const;
    bool EqualsFloat(float const& value) const;
    bool EqualsDouble(double const& value) const;
    // Two null texts are equal; a null text never equals a text.
    bool EqualsString(char const* value) const;
    // No bytes on both sides are equal.
    bool EqualsBinary(unsigned char const* data, std::int32_t count) const;

    bool SerializeTo(IWriteDataStream& stream) const override;
    // A cell whose stored bytes do not fit its tag, or whose tag is unknown, is
    // refused: the cell is left holding nothing and the read answers false.
    bool DeSerializeFrom(IReadDataStream const& stream) override;
    char const* GetClassGUID() const override;

private:
    void Free();
    bool Store(EType type, void const* value, std::size_t size);
    bool HasScalar(EType type, std::size_t size) const;
    bool AcceptsStoredBytes() const;

    std::int32_t m_Type = kNothing;
    std::size_t m_Size = 0;
    std::unique_ptr<unsigned char[]> m_Bytes;
    // Held only by object cells; an object cell whose child could not be read holds none.
    std::unique_ptr<CMemDataObject> m_Object;

    static bool const kRegistered;
};
}
