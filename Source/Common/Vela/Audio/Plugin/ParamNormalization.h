#pragma once

#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/DataModel/Objects/IParamInfo.h"

namespace Vela::Math
{
class IFunction;
}

// The one place where a parameter's value and the normalised values of the outside world
// (host automation, MIDI controllers) meet. The setting's min and max are mapped through
// the parameter's own position mapper, so a logarithmic parameter keeps its feel between
// them, and the setting's response curve bends the normalised range.
// Thread: any, the audio thread included. No allocation, no lock, no log, no file (the
// curve functions are shared static objects; only their first use passes a one-time guard).
namespace Vela::Audio::Plugin
{
// One parameter's mapping through one setting, read once: both directions of a caller that
// converts more than one value at a time, without reading the setting again.
class CParamNormalization
{
public:
    CParamNormalization(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting);
    // As ParamValueToNormalized and NormalizedToParamValue.
    double ToNormalized(double value) const;
    double ToValue(double normalized) const;

private:
    Vela::Math::IFunction* m_Curve;
    Vela::Math::IFunction* m_Inverse;
    Vela::DataModel::Objects::IParamPositionMapper const* m_Mapper;
    double m_MinPosition;
    double m_MaxPosition;
};

// The normalised position in [0, 1]: the value's position relative to min and max, clamped
// (a NaN counts as 1), through the inverse response curve. With min and max at the same
// position the offset from min is clamped without a division.
double ParamValueToNormalized(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                              double value);

// The value for a normalised position, not clamped: a position outside [0, 1] may give a
// value outside min..max. min above max reverses the direction.
double NormalizedToParamValue(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                              double normalized);
}
