#pragma once

#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CParamsValues.h"
#include "Vela/Audio/DSP/CProcessSetup.h"

#include <vector>

namespace VelaExt::VSTPlugin::Testing
{
// Names that hosts get cut: 30 characters for an input parameter and its unit, 25 for an
// extra parameter.
inline constexpr char kLongInputName[] = "ThirtyCharacterParameterName30";
inline constexpr char kLongInputUnit[] = "UnitTextThatIsThirtyCharacters";
inline constexpr char kLongExtraName[] = "ExtraOutputNameOf25Chars!";

// A stereo filter that processes nothing, with two input parameters ("Level" in dB, then
// one with a long name and unit) and two extra parameters (one with a long name, then
// "Meter" in dB) whose values are fixed. Every Initialize is logged, process-wide.
class CFakeExtrasFilter : public Vela::Audio::DSP::CBaseCoreDSPFilter
{
public:
    struct CInitializeCall
    {
        Vela::Audio::DSP::CProcessSetup setup;
        double sampleRate;
    };

    // The extra values: 0.25 on the long-named one, -12 dB on "Meter".
    static constexpr double kLongExtraValue = 0.25;
    static constexpr double kMeterValue = -12.0;

    CFakeExtrasFilter();
    CFakeExtrasFilter(CFakeExtrasFilter const& other);

    Vela::Audio::DSP::IFilter* Clone() const override;
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;
    Vela::Audio::DSP::IProcessInfo const& GetProcessInfo() const override;
    void Initialize(Vela::Audio::DSP::CProcessSetup const& setup, double sampleRate) override;
    Vela::Containers::IConstValueVector<double> const& GetExtraParamsValues() const override;

    // Every Initialize of every fake filter since the last clear, in order.
    static std::vector<CInitializeCall>& GetInitializeLog();

private:
    Vela::Audio::DSP::CParamsValues m_ExtraValues;
};
}
