#pragma once

#include "Vela/Math/CSweptHistory.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// The recent history of a value as a function of time: x is seconds relative to the newest
// point (x >= 0 the newest value), answered by linear interpolation between the points of a
// ring. The curve from a parameter over time owns one and appends on each refresh tick.
// Thread: any for Evaluate, Clone and SerializeTo; the setters, AddValue and DeSerializeFrom
// need the owner's synchronisation.
class CSweptValues : public virtual IFunction
{
public:
    // Unsized and empty, default value 0: it answers the default until sized and filled.
    CSweptValues() = default;
    CSweptValues(CSweptValues const& other);
    CSweptValues& operator=(CSweptValues const&) = delete;

    // "version" 1, "values" and "times" (every slot, in slot order), "currentIndex", "mask",
    // "pointsCount", "duration", "pointsPerSecond", "defaultValue".
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    // The default with no point, with one point for x < 0, for NaN and before the oldest point.
    double Evaluate(double x) const override;
    IFunction* Clone() const override;
    // A stored ring of the wrong shape leaves the history unsized and empty with a zero
    // default, and the answer is the stream's IsIncremental.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Sizes the ring (see CSweptHistory::SlotCountFor) and empties it; the rest stays.
    void SetMaxPointsCount(int count);
    // Stored and written; evaluation does not use it.
    void SetDuration(double seconds);
    void SetDefaultValue(double value);
    // False when refused: the history is unsized, or time is not later than the newest point.
    // Thread: the owner's; allocates nothing.
    bool AddValue(double time, double value);

    CSweptHistory const& GetHistory() const { return m_History; }
    double GetDefaultValue() const { return m_DefaultValue; }

private:
    using CValues = Core::TDynamicVector<double, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    void Reject();

    double m_DefaultValue = 0.0;
    CValues m_Values;
    CSweptHistory m_History;
};
}
