#pragma once

#include <cstdint>

namespace Vela::Serialization
{
class IDeSerialize;
class ISerialize;

// One typed value cell. A getter answers only for the kind the cell holds (nothing
// is converted) and leaves its target untouched otherwise.
class IConstDataHolder
{
public:
    virtual bool GetBool(bool& value) const = 0;
    virtual bool GetInt(std::int32_t& value) const = 0;
    virtual bool GetFloat(float& value) const = 0;
    virtual bool GetDouble(double& value) const = 0;
    // A new copy that the caller frees with delete[]; a null text held gives null.
    virtual bool GetString(char*& value) const = 0;
    // A new copy that the caller frees with delete[]; no bytes give null and 0.
    virtual bool GetBinary(unsigned char*& data, std::int32_t& count) const = 0;
    // Hands the held child object to the object's DeSerializeFrom.
    virtual bool GetObject(IDeSerialize& object) const = 0;
    virtual ~IConstDataHolder() = default;
};

// Each setter replaces the kind as well as the value.
class IDataHolder : public virtual IConstDataHolder
{
public:
    virtual bool SetBool(bool const& value) = 0;
    virtual bool SetInt(std::int32_t const& value) = 0;
    virtual bool SetFloat(float const& value) = 0;
    virtual bool SetDouble(double const& value) = 0;
    virtual bool SetString(char const* value) = 0;
    virtual bool SetBinary(unsigned char const* data, std::int32_t count) = 0;
    // The object writes itself into a new child data object that the cell holds.
    virtual bool SetObject(ISerialize const& object) = 0;
};
}
