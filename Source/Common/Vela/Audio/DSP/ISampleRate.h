#pragma once

namespace Vela::Runtime::InterfaceGuid
{
inline constexpr char ISampleRate[] = "{574C8AD2-6323-4f69-8F26-2E156B5F914C}";
}

namespace Vela::Audio::DSP
{
// A value that follows the engine's sample rate; found through the value's GetProperty under
// its identifier. No value of this framework answers it: it is offered for values of others.
class ISampleRate
{
public:
    virtual void SetSampleRate(double sampleRate) = 0;
    virtual double GetSampleRate() const = 0;
    virtual ~ISampleRate() = default;
};
}
