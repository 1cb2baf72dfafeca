#pragma once

#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

namespace Vela::Serialization
{
class IReadDataStream;
}

// Helpers around the plug-in state document that the engine writes and reads.
namespace Vela::Audio::Plugin
{
// The document's child object of the input parameters' values (CInputParamsSerializer).
inline constexpr char kInputParamsKey[] = "inputParams";
// The document's child object of the editor's state (IPluginGUI), and in it the flag that the
// preset changed since it was loaded.
inline constexpr char kGUIKey[] = "GUI";
inline constexpr char kChangedSincePresetLoadedKey[] = "changedSincePresetLoaded";

// True when the stream holds at least one of the keys of the plug-in state document
// ("version", "progName", the MIDI keys, the input lists, "internalDSPState", "model", "GUI").
// A preset file or a host chunk without any of them is some other XML document: loading it
// would silently reset every value to its default, so those loaders refuse it instead.
bool HoldsPluginStateKeys(Vela::Serialization::IReadDataStream const& stream);

// Answers whether a child object of a name is present, without reading it.
class CObjectPresenceProbe final : public Vela::Serialization::IDeSerialize
{
public:
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
};

// Writes an object with no values: the state's place of a part that has nothing to store.
class CEmptyObjectSerializer final : public Vela::Serialization::ISerialize
{
public:
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
};
}
