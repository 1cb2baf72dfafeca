#pragma once

#include "Vela/Math/IConstant.h"

namespace Vela::Math
{
// A number: what the numbers, truth values and "pi" of a formula become, and the
// placeholder of a parametrized formula's named constant.
// Thread: any for GetValue; SetValue and DeSerializeFrom need the owner's synchronisation.
class CConstant : public virtual IConstant
{
public:
    // The factory and default members make it with 0.
    explicit CConstant(double value = 0.0);

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    double GetValue() const override;
    IConstant* Clone() const override;
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Nothing is notified: the next GetValue answers the new number.
    void SetValue(double value);

private:
    double m_Value;
};
}
