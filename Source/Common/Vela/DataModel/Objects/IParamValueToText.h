#pragma once

namespace Vela::DataModel::Objects
{
// The converter between a parameter's value and the text shown to the user and the host.
// Every parameter description owns one.
// Thread: one thread at a time; converting allocates, so never on the audio thread.
class IParamValueToText
{
public:
    // Stores in text a new NUL-terminated text (never null) that the caller releases with
    // delete[] or hands to a CCharString that adopts it.
    virtual void ValueToText(double value, char*& text) const = 0;
    // True when the text was understood; only then is value meaningful.
    virtual bool TextToValue(char const* text, double& value) const = 0;
    // A new converter of the same class and settings, owned by the caller.
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() = default;
};
}
