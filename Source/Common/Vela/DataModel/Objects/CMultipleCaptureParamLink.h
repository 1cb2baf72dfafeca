#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/IReverse.h"
#include "Vela/DataModel/Objects/AggregationFunctions.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TMultipleCaptureObjectLink.h"

namespace Vela::DataModel
{
extern template class TMultipleCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                                 TICaptureObject<double, Objects::IConstParamInfo>>;
}

namespace Vela::DataModel::Objects
{
// Combines parameters with an aggregation function (the maximum until another is set),
// optionally over positions in their ranges, mirrored, and only when the changed source
// lies inside a trigger window. The changed source is never written, even when it is also
// a target.
// Thread: one thread at a time, as every link.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                                    TICaptureObject<double, IConstParamInfo>>,
                                  public IReverse
{
public:
    using CSource = TIConstCaptureObject<double, IConstParamInfo>;
    using CTarget = TICaptureObject<double, IConstParamInfo>;

    CMultipleCaptureParamLink() = default;

    // The option setters refresh the targets when enabled and not triggered on modify.
    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEventProvider() override;
    // Null writes nothing.
    void SetAggregationFunction(AggregationFunction function);
    void SetNormalized(bool normalized);
    // The trigger window: stored only. A NaN value fails the minimum and passes the maximum.
    void SetTriggerMin(double value);
    void SetHasTriggerMin(bool has);
    void SetTriggerMax(double value);
    void SetHasTriggerMax(bool has);

    // Whether the object's value (its position when normalised) lies in the trigger
    // window; true for null.
    bool PassesTrigger(CSource const* object) const;
    // The aggregate of the sources, passed to the targets' ranges only when normalised.
    double ComputeAggregate() const;

protected:
    // Writes every target but the changed source; a refresh (changed null) with a trigger
    // bound leaves the targets that pass the trigger alone.
    void Update(CSource* changed) override;

private:
    // The view of a source entry as the value the aggregation functions read.
    struct CItemToValue
    {
        static Core::TIConstValue<double> const& Get(CItem const& item);
    };

    bool m_Reversed = false;
    AggregationFunction m_AggregationFunction = &AggregateMax;
    Core::CEventProvider m_ReverseChanged;
    bool m_Normalized = false;
    double m_TriggerMin = 0.0;
    double m_TriggerMax = 0.0;
    bool m_HasTriggerMin = false;
    bool m_HasTriggerMax = false;
};
}
