#pragma once

#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/TAxesInfo.h"

namespace Vela::DataModel::Objects
{
// The description of a surface. Until it owns a default function (taken only from another
// description), its default is a constant at the z axis's default, made on demand and dropped
// whenever an axis changes, so it follows the z default. Name and comment are null when never
// given. Any change of an axis notifies the surface's own info-changed event.
// Thread: one thread at a time (the thread that owns the model).
class CSurfaceInfo : public TAxesInfo<IConstSurfaceInfo, Math::IBinaryFunction>
{
public:
    // Three real axes with no texts, range and default 0; no default function.
    explicit CSurfaceInfo(char const* name = nullptr, char const* comment = nullptr);
    // Copies axes and texts and owns a clone of the other's default function, so the copy no
    // longer follows its z axis. Listeners stay with the original; nothing is notified.
    explicit CSurfaceInfo(IConstSurfaceInfo const& other);
    CSurfaceInfo(CSurfaceInfo const& other);

    // Forward to CopyFrom, so lists of descriptions copy their elements with it.
    CSurfaceInfo& operator=(IConstSurfaceInfo const& other);
    CSurfaceInfo& operator=(CSurfaceInfo const& other);

    IConstParamInfo const& GetXAxisInfo() const override;
    IConstObjectInfo const& GetXAxisObjectInfo() const override;
    IConstParamInfo const& GetYAxisInfo() const override;
    IConstObjectInfo const& GetYAxisObjectInfo() const override;
    IConstParamInfo const& GetZAxisInfo() const override;
    IConstObjectInfo const& GetZAxisObjectInfo() const override;

    // Copy into that axis; the surface notifies once.
    void SetXAxisInfo(IConstParamInfo const& info);
    void SetYAxisInfo(IConstParamInfo const& info);
    void SetZAxisInfo(IConstParamInfo const& info);
    // The axes themselves, for the owner to decode in place (an enumeration's text string
    // keeps the axis it fills); a change notifies the surface.
    CParamInfo& GetWritableXAxisInfo();
    CParamInfo& GetWritableYAxisInfo();
    CParamInfo& GetWritableZAxisInfo();
    // Takes every field and a clone of the other's default function, then notifies once.
    // Copying from itself is safe.
    void CopyFrom(IConstSurfaceInfo const& other);

private:
    Math::IBinaryFunction* MakeConstantFunction(double value) const override;
};
}
