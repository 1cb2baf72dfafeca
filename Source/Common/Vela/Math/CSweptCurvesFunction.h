#pragma once

#include "Vela/Core/TMemoryCopier.h"
#include "Vela/Math/CSweptHistory.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

#include <memory>

namespace Vela::Math
{
// The recent history of a curve as a surface: x is seconds relative to the newest curve, y is
// handed to the recorded curves, and between two curves the values at y are interpolated
// linearly in time. Owns its default curve and a clone of every curve it records. The surface
// from a curve over time owns one and appends on each refresh tick.
// Thread: any for Evaluate, Clone and SerializeTo; the setters, AddCurve and DeSerializeFrom
// need the owner's synchronisation.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    // Unsized and empty; the default curve a constant 0.
    CSweptCurvesFunction();
    // Clones the default curve and every recorded curve.
    CSweptCurvesFunction(CSweptCurvesFunction const& other);
    CSweptCurvesFunction& operator=(CSweptCurvesFunction const&) = delete;
    ~CSweptCurvesFunction() override;

    // As CSweptValues writes, each slot a typed record (a record marked null for an empty
    // slot) and "defaultValue" the default curve's typed record.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    // The default curve at y where CSweptValues answers its default value (and for a slot
    // left empty by a reading).
    double Evaluate(double x, double y) const override;
    IBinaryFunction* Clone() const override;
    // A slot of the class of the curve it holds is read into that curve, others are created;
    // a slot stored as null keeps its curve. When "values" cannot be read no slot changes.
    // A stored ring of the wrong shape leaves the history unsized and empty with a constant-0
    // default curve, and the answer is the stream's IsIncremental.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Sizes the ring (see CSweptHistory::SlotCountFor), deleting every recorded curve.
    void SetMaxPointsCount(int count);
    // Stored and written; evaluation does not use it.
    void SetDuration(double seconds);
    // Keeps a clone of curve.
    void SetDefaultCurve(IFunction const& curve);
    // Records a clone of curve, deleting the curve it overwrites. False when refused: the
    // history is unsized, or time is not later than the newest point.
    bool AddCurve(IFunction const& curve, double time);

    CSweptHistory const& GetHistory() const { return m_History; }
    IFunction const& GetDefaultCurve() const { return *m_DefaultCurve; }
    // The curve of a slot (0 ... slot count - 1); null for an empty slot.
    IFunction const* GetSlotCurve(int slot) const { return m_Curves.GetData()[slot]; }

private:
    using CCurves = Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

    IFunction const& CurveAt(int slot) const;
    bool ReadCurves(Serialization::IReadDataStream const& stream, bool& countRefused);
    void ReadDefaultCurve(Serialization::IReadDataStream const& stream, bool& read);
    void DeleteCurves();

    std::unique_ptr<IFunction> m_DefaultCurve;
    CCurves m_Curves;
    CSweptHistory m_History;
};
}
