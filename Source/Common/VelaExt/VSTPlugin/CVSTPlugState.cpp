// The effect's state as the host keeps it: one chunk, the XML text of a "Preset" document, and
// a single program that is always "User Program".
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include "VelaExt/VSTPlugin/HostText.h"

#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Serialization/CXmlDataObject.h"

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::VST2::VstInt32;

constexpr char kChunkRootName[] = "Preset";
constexpr char kProgramName[] = "User Program";
// The room that hosts in use give a program name.
constexpr int kMaxProgramNameLength = 23;
}

// A host's state call makes no call to the host of its own (AudioEffect::IsInHostStateCall): the
// host may hold its own lock across it and take that lock in its callbacks on other threads.
VstInt32 CVSTPlug::getChunk(void** data, bool)
{
    Vela::Serialization::CXmlDataObject document(kChunkRootName);
    char* text = nullptr;
    bool const printed = SerializeTo(document) && document.PrintText(text);
    // The host reads the text with its NUL; on failure that is the empty text of length 1.
    int size = 0;
    char const* const kept = m_ChunkTexts.Keep(printed ? text : nullptr, size);
    if (data != nullptr)
        *data = const_cast<char*>(kept);
    return size;
}

VstInt32 CVSTPlug::setChunk(void* data, VstInt32 byteSize, bool)
{
    if (data == nullptr || byteSize <= 0)
        return 0;
    // Any root name is taken: what the document holds decides.
    Vela::Serialization::CXmlDataObject document(kChunkRootName);
    if (!document.ParseText(static_cast<char const*>(data), byteSize))
        return 0;
    // Some other XML document would reset every value to its default and still count as
    // loaded: the host would think it restored a project that it just wiped.
    if (!Vela::Audio::Plugin::HoldsPluginStateKeys(document))
        return 0;
    return DeSerializeFrom(document) ? 1 : 0;
}

bool CVSTPlug::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    return m_Engine.SaveState(stream);
}

bool CVSTPlug::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    // The values that loading sets are the host's own word, as its setParameter, never
    // automation: a host that recorded them so would write the whole state into its lanes.
    CVSTParamsAdapter::CHostAutomationPause const pause(m_InputAdapters, m_ExtraAdapters);
    return m_Engine.LoadState(stream);
}

void CVSTPlug::setProgram(VstInt32) {}

void CVSTPlug::setProgramName(char const*) {}

void CVSTPlug::getProgramName(char* name)
{
    CopyHostText(name, kProgramName, kMaxProgramNameLength);
}

bool CVSTPlug::getProgramNameIndexed(VstInt32, VstInt32, char* text)
{
    CopyHostText(text, kProgramName, kMaxProgramNameLength);
    return true;
}
}
