#pragma once

#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/TAxesInfo.h"

namespace Vela::DataModel::Objects
{
// The description of a curve. Until it owns a default function (taken only from another
// description), its default is a constant at the y axis's default, made on demand and dropped
// whenever an axis changes, so it follows the y default. Name and comment are null when never
// given. Any change of an axis notifies the curve's own info-changed event.
// Thread: one thread at a time (the thread that owns the model).
class CCurveInfo : public TAxesInfo<IConstCurveInfo, Math::IFunction>
{
public:
    // Two real axes with no texts, range and default 0; no default function.
    explicit CCurveInfo(char const* name = nullptr, char const* comment = nullptr);
    // Copies axes and texts and owns a clone of the other's default function, so the copy no
    // longer follows its y axis. Listeners stay with the original; nothing is notified.
    explicit CCurveInfo(IConstCurveInfo const& other);
    CCurveInfo(CCurveInfo const& other);

    // Forward to CopyFrom.
    CCurveInfo& operator=(IConstCurveInfo const& other);
    CCurveInfo& operator=(CCurveInfo const& other);

    IConstParamInfo const& GetXAxisInfo() const override;
    IConstObjectInfo const& GetXAxisObjectInfo() const override;
    IConstParamInfo const& GetYAxisInfo() const override;
    IConstObjectInfo const& GetYAxisObjectInfo() const override;

    // Copy into that axis; the curve notifies once.
    void SetXAxisInfo(IConstParamInfo const& info);
    void SetYAxisInfo(IConstParamInfo const& info);
    // The axes themselves, for the owner to decode in place (an enumeration's text string
    // keeps the axis it fills); a change notifies the curve.
    CParamInfo& GetWritableXAxisInfo();
    CParamInfo& GetWritableYAxisInfo();
    // Takes every field and a clone of the other's default function, then notifies once.
    // Copying from itself is safe.
    void CopyFrom(IConstCurveInfo const& other);

private:
    Math::IFunction* MakeConstantFunction(double value) const override;
};
}
