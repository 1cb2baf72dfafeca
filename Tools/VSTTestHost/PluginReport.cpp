/*
 * Builds the report as one string, each line formatted into a local buffer and appended. Identity
 * comes partly from the effect record and partly from queries through the hosted plug-in; one line
 * per parameter follows, read at the time of the call.
 */
#include "VSTTestHost/PluginReport.h"

#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Core/NumberText.h"

#include <cstdarg>

namespace VSTTestHost
{
namespace
{
using Vela::Core::NumberText::VFormat;

// The attribute has the compiler check the arguments against the format, which is parameter 2 with
// its values from 3 on.
__attribute__((format(printf, 2, 3))) void AppendFormat(std::string& text, char const* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    VFormat(line, sizeof(line), format, args);
    va_end(args);
    text += line;
}

// The unique ID as the four characters that plug-ins make it from, where they print.
std::string IdText(Platform::VST2::VstInt32 id)
{
    std::string text;
    // Highest byte first, so 0x41620043 reads "Ab.C", its zero byte shown as a dot.
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        char const c = static_cast<char>((static_cast<unsigned>(id) >> shift) & 0xFF);
        // Bytes from 0x80 up become dots whether char is signed or not, as they fall outside one
        // bound or the other.
        text += (c >= 0x20 && c < 0x7F) ? c : '.';
    }
    return text;
}
}

std::string DescribePlugin(CHostedPlugin& plugin)
{
    std::string text;
    Platform::VST2::AEffect const* const effect = plugin.GetEffect();
    // Without a loaded effect the report is empty.
    if (!effect)
        return text;
    AppendFormat(text, "Effect name: %s\n", plugin.GetEffectName().c_str());
    AppendFormat(text, "Vendor: %s\n", plugin.GetVendorString().c_str());
    AppendFormat(text, "Product: %s\n", plugin.GetProductString().c_str());
    AppendFormat(text, "Vendor version: %ld\n", static_cast<long>(plugin.GetVendorVersion()));
    AppendFormat(text, "Unique ID: '%s' (0x%08X)\n", IdText(effect->uniqueID).c_str(),
                 static_cast<unsigned>(effect->uniqueID));
    AppendFormat(text, "Inputs: %d, outputs: %d, programs: %d, parameters: %d\n", effect->numInputs, effect->numOutputs,
                 effect->numPrograms, effect->numParams);
    AppendFormat(text, "Flags: 0x%X, initial delay: %d, category: %ld\n", static_cast<unsigned>(effect->flags),
                 effect->initialDelay, static_cast<long>(plugin.Dispatch(Platform::VST2::effGetPlugCategory)));
    AppendFormat(text, "Parameters:\n");
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        // The c_str() pointers need to last only for this call, because AppendFormat copies their
        // text.
        AppendFormat(text, "  %d %s = %s %s (%.6f)\n", index, plugin.GetParameterName(index).c_str(),
                     plugin.GetParameterDisplay(index).c_str(), plugin.GetParameterLabel(index).c_str(),
                     static_cast<double>(plugin.GetParameter(index)));
    }
    return text;
}
}
