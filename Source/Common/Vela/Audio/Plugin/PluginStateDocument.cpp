/*
 * Recognises a state document by trying its known keys in turn and stopping at the first that
 * reads, whatever value it holds.
 */
#include "Vela/Audio/Plugin/PluginStateDocument.h"

#include "Vela/Serialization/IReadDataStream.h"

#include <cstdint>

namespace Vela::Audio::Plugin
{
bool HoldsPluginStateKeys(Serialization::IReadDataStream const& stream)
{
    std::int32_t version = 0;
    if (stream.ReadInt("version", version))
        return true;
    char* name = nullptr;
    bool const hasName = stream.ReadString("progName", name);
    // Freed before the result is tested, so the early return and the fall-through both release the
    // string; delete[] on null does nothing.
    delete[] name;
    if (hasName)
        return true;
    bool flag = false;
    if (stream.ReadBool("MIDIInputDefault", flag) || stream.ReadBool("MIDIOutputDefault", flag))
        return true;
    static char const* const objectKeys[] = {
        "MIDIInputSettings", "MIDIOutputSettings",    kInputParamsKey,    "inputStrings", "inputCurves",
        "inputSurfaces",     "inputCustomProperties", "internalDSPState", "model",        "GUI"};
    for (char const* key : objectKeys)
    {
        CObjectPresenceProbe probe;
        if (stream.ReadObject(key, probe))
            return true;
    }
    return false;
}
}
