#pragma once

#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// A function of x that ignores x: the default curve of curve descriptions and swept
// curves, and the placeholder of a named constant in a parametrized function of x.
// Thread: any for Evaluate; SetValue and DeSerializeFrom need the owner's synchronisation.
class CConstantFunction : public virtual IFunction
{
public:
    // The factory and default members make it with 0.
    explicit CConstantFunction(double value = 0.0);

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    // The value, whatever x is (NaN and infinities included).
    double Evaluate(double x) const override;
    IFunction* Clone() const override;
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Nothing is notified: the next Evaluate answers the new number.
    void SetValue(double value);

private:
    double m_Value;
};
}
