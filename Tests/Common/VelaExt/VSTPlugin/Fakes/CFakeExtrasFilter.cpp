/*
 * Gives the tests a filter whose parameters and extra values are fixed at construction and which
 * records how it is set up. Initialize appends to a static log before it hands on to the base
 * class. The log belongs to no instance, so calls made on clones, or on filters destroyed since,
 * can still be read.
 */
#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"

#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"

namespace VelaExt::VSTPlugin::Testing
{
namespace
{
using Vela::DataModel::Objects::CParamInfo;
using Vela::DataModel::Objects::kParamTypeReal;

// The order must match the extra parameters set up in the constructor, as value and parameter are
// paired by index alone: item 1 is "Meter", with -12 in a range of -60 to 0.
double const kExtraValues[] = {CFakeExtrasFilter::kLongExtraValue, CFakeExtrasFilter::kMeterValue};

void SetParam(CParamInfo& info, char const* name, char const* unit, double min, double max, double defaultValue)
{
    info.SetType(kParamTypeReal);
    info.SetName(name);
    info.SetUnit(unit);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(defaultValue);
}
}

CFakeExtrasFilter::CFakeExtrasFilter()
    : m_ExtraValues(2, kExtraValues)
{
    m_InputParamsInfo.SetCount(2, false);
    SetParam(m_InputParamsInfo.GetItem(0), "Level", "dB", -60.0, 0.0, -6.0);
    SetParam(m_InputParamsInfo.GetItem(1), kLongInputName, kLongInputUnit, 0.0, 1.0, 0.5);
    m_ExtraParamsInfo.SetCount(2, false);
    SetParam(m_ExtraParamsInfo.GetItem(0), kLongExtraName, "%", 0.0, 1.0, 0.0);
    SetParam(m_ExtraParamsInfo.GetItem(1), "Meter", "dB", -60.0, 0.0, -60.0);
}

// The parameter lists are members of the base class, so copying them is left to its copy
// constructor.
CFakeExtrasFilter::CFakeExtrasFilter(CFakeExtrasFilter const& other)
    : CBaseCoreDSPFilter(other)
    , m_ExtraValues(other.m_ExtraValues)
{
}

Vela::Audio::DSP::IFilter* CFakeExtrasFilter::Clone() const
{
    return new CFakeExtrasFilter(*this);
}

Vela::Audio::DSP::IConstFilterProductInfo const& CFakeExtrasFilter::GetProductInfo() const
{
    static Vela::Audio::DSP::CFilterProductInfo const info("Vela Tests", "Fake Extras Filter", "1.0");
    return info;
}

Vela::Audio::DSP::IProcessInfo const& CFakeExtrasFilter::GetProcessInfo() const
{
    static Vela::Audio::DSP::CProcessInfo const info(2, 2);
    return info;
}

void CFakeExtrasFilter::Initialize(Vela::Audio::DSP::CProcessSetup const& setup, double sampleRate)
{
    // Logged first, so that the entry holds the arguments as they came in, whatever the base class
    // does with them.
    GetInitializeLog().push_back({setup, sampleRate});
    CBaseCoreDSPFilter::Initialize(setup, sampleRate);
}

Vela::Containers::IConstValueVector<double> const& CFakeExtrasFilter::GetExtraParamsValues() const
{
    return m_ExtraValues;
}

std::vector<CFakeExtrasFilter::CInitializeCall>& CFakeExtrasFilter::GetInitializeLog()
{
    // Built on the first call and kept from then on; the reference is not const, so that tests can
    // clear the log.
    static std::vector<CInitializeCall> log;
    return log;
}
}
