#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/Objects/IParamPositionMapper.h"
#include "Vela/DataModel/Objects/IParamValueToText.h"

namespace Vela::DataModel::Objects
{
// The description of a numeric parameter, read-only: type (EParamType), unit, range,
// default, the converter to text and the mapper to a position. The description keeps no
// relation between min, max and default; the objects that hold values clamp and snap.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    virtual int GetType() const = 0;
    // May be null.
    virtual char const* GetUnit() const = 0;
    // Never null.
    virtual IParamValueToText const* GetValueToText() const = 0;
    // Never null.
    virtual IParamPositionMapper const* GetPositionMapper() const = 0;
    virtual double GetMin() const = 0;
    virtual double GetDefault() const = 0;
    virtual double GetMax() const = 0;
};

// The writable description. Numeric setters notify only on a real change (NaN is never
// one), text setters on every call, CopyFrom once for the whole copy.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    virtual void SetType(int type) = 0;
    void SetName(char const* name) override = 0;
    virtual void SetUnit(char const* unit) = 0;
    void SetComment(char const* comment) override = 0;
    virtual void SetMin(double min) = 0;
    virtual void SetDefault(double value) = 0;
    virtual void SetMax(double max) = 0;
    // With owned the description deletes the converter when it is replaced or destroyed.
    virtual void SetValueToText(IParamValueToText* converter, bool owned) = 0;
    // Every field, with clones of the other's converter and mapper.
    virtual void CopyFrom(IConstParamInfo const& other) = 0;

    IParamInfo& operator=(IConstParamInfo const& other)
    {
        CopyFrom(other);
        return *this;
    }
    IParamInfo& operator=(IParamInfo const& other)
    {
        CopyFrom(other);
        return *this;
    }
};
}
