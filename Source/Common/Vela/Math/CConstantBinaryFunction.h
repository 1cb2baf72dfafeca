#pragma once

#include "Vela/Math/IBinaryFunction.h"

namespace Vela::Math
{
// A function of x and y that ignores both: the default surface of surface
// descriptions and the placeholder of a named constant in a parametrized function
// of x and y.
// Thread: any for Evaluate; SetValue and DeSerializeFrom need the owner's synchronisation.
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
    // The factory and default members make it with 0.
    explicit CConstantBinaryFunction(double value = 0.0);

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    // The value, whatever x and y are (NaN and infinities included).
    double Evaluate(double x, double y) const override;
    IBinaryFunction* Clone() const override;
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Nothing is notified: the next Evaluate answers the new number.
    void SetValue(double value);

private:
    double m_Value;
};
}
