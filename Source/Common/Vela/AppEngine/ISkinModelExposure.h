#pragma once

namespace Vela::AppEngine
{
// What a skin references of its model: the model factory records every referenced name in
// its pre-parse pass and then creates only the objects, and publishes only the sub-objects,
// that something references.
class ISkinModelExposure
{
public:
    // The bits of the reference flags.
    static constexpr int kReferenceObject = 1;
    // ".info"; ".x_info", ".y_info" (curves); ".x_info", ".y_info", ".z_info" (surfaces).
    static constexpr int kReferenceInfo = 2;
    static constexpr int kReferenceDefault = 4;
    static constexpr int kReferenceMin = 8;
    static constexpr int kReferenceMax = 16;

    // A name with "*" is a pattern that references every name it matches; adding a name
    // twice changes nothing. Names are never removed.
    virtual void AddReference(char const* name) = 0;
    // Object, info, default, min and max bits.
    virtual int GetParamReferenceFlags(char const* identifier) const = 0;
    // The object bit only: strings, custom properties and actions.
    virtual int GetReferenceFlags(char const* identifier) const = 0;
    // Object and info (an axis description) bits.
    virtual int GetCurveReferenceFlags(char const* identifier) const = 0;
    virtual int GetSurfaceReferenceFlags(char const* identifier) const = 0;
    // The name itself, else the first pattern that matches the whole name, case-sensitively.
    virtual bool IsReferenced(char const* name) const = 0;
    virtual ~ISkinModelExposure() = default;
};
}
