#pragma once

#include "Vela/DataModel/Objects/IParamPositionMapper.h"

namespace Vela::DataModel::Objects
{
// The straight mapping between [min, max] and [0, 1], snapping values to the parameter's
// type both ways. Every parameter description holds one as its built-in mapper and keeps
// it at its own type and range.
// Thread: any for converting; the setters belong to the owning description's thread.
class CLinearPositionMapper : public virtual IParamPositionMapper
{
public:
    CLinearPositionMapper(int type, double min, double max);
    CLinearPositionMapper(CLinearPositionMapper const& other);
    CLinearPositionMapper& operator=(CLinearPositionMapper const& other);

    // None of the setters notifies: the owning description does.
    void SetType(int type);
    void SetMin(double min);
    void SetMax(double max);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override;

    // 1 / (max - min), or 1 for an empty or unordered range, so that a parameter whose
    // bounds coincide maps without dividing by zero.
    static double InverseRange(double min, double max);

private:
    int m_Type;
    double m_Min;
    double m_Max;
    double m_InverseRange;
};
}
