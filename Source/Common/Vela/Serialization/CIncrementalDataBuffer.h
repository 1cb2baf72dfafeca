#pragma once

#include "Vela/Serialization/CDataBuffer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vela::Serialization
{
class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

// The value cell of an incremental data object. Scalars, texts and bytes are held
// by a data buffer, with its kinds, getters and equality rules; an object cell
// holds a child incremental data object instead, written against the matching
// child of a reference snapshot so that unchanged children can be shared whole.
// Thread: one thread at a time.
class CIncrementalDataBuffer
{
public:
    CIncrementalDataBuffer();
    virtual ~CIncrementalDataBuffer();
    CIncrementalDataBuffer(CIncrementalDataBuffer const&) = delete;
    CIncrementalDataBuffer& operator=(CIncrementalDataBuffer const&) = delete;

    // The kinds, results and ownership of what comes back are those of CDataBuffer.
    virtual bool GetBool(bool& value) const;
    virtual bool GetInt(std::int32_t& value) const;
    virtual bool GetFloat(float& value) const;
    virtual bool GetDouble(double& value) const;
    virtual bool GetString(char*& value) const;
    virtual bool GetBinary(unsigned char*& data, std::int32_t& count) const;
    virtual bool GetObject(IDeSerialize& object) const;

    virtual bool SetBool(bool const& value);
    virtual bool SetInt(std::int32_t const& value);
    virtual bool SetFloat(float const& value);
    virtual bool SetDouble(double const& value);
    virtual bool SetString(char const* value);
    virtual bool SetBinary(unsigned char const* data, std::int32_t count);
    // The object writes itself into a new child whose reference is the child held by
    // reference (a null reference, or one that is no object cell, gives none).
    // unchanged tells whether every value the object wrote was shared with that
    // child. The result is the object's own; the child is kept even when it failed.
    virtual bool SetObject(ISerialize const& object, CIncrementalDataBuffer const* reference, bool& unchanged);

    // The rules of CDataBuffer: floats and doubles are equal when neither is less.
    virtual bool EqualsBool(bool const& value) const;
    virtual bool EqualsInt(std::int32_t const& value) const;
    virtual bool EqualsFloat(float const& value) const;
    virtual bool EqualsDouble(double const& value) const;
    virtual bool EqualsString(char const* value) const;
    virtual bool EqualsBinary(unsigned char const* data, std::int32_t count) const;
    // The same kind and the same held bytes, or nothing on both sides. Object cells
    // are equal only when they hold the very same child.
    virtual bool Equals(CIncrementalDataBuffer const& other) const;

    // A CDataBuffer::EType tag.
    std::int32_t GetType() const;
    // The child of an object cell, else null.
    CIncrementalMemDataObject const* GetChild() const;
    CIncrementalMemDataObject* GetChild();
    // Makes this an object cell holding child; a difference adopts the child
    // difference it has just computed this way.
    void Attach(std::unique_ptr<CIncrementalMemDataObject> child);

private:
    CDataBuffer& Scalar();

    // Empty for object cells and for a cell that holds nothing yet.
    std::optional<CDataBuffer> m_Value;
    std::unique_ptr<CIncrementalMemDataObject> m_Child;
};
}
