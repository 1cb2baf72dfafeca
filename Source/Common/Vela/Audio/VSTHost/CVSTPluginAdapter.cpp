/*
 * Holds one loaded effect from effOpen to effClose, describing it and offering its editor, presets
 * and audio processor. The effect's resvd1 carries the adapter's address from the end of
 * construction to the start of destruction, which is how calls from the plug-in find it. Saved
 * state holds either the plug-in's chunk or one value per parameter, chosen by the same effect
 * flag when writing and reading, and also the bypass state and the current program.
 */
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Audio/VSTHost/HostCallback.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

using namespace Platform::VST2;

namespace Vela::Audio::VSTHost
{
namespace
{
// The framework's categories: 0 analysis, 1 mastering, 2 effect, 7 synth, 8 generator,
// 9 unknown, 10 other.
constexpr int kCategoryUnknown = 9;
constexpr int kCategorySynth = 7;

int CategoryOf(VstIntPtr plugCategory)
{
    switch (plugCategory)
    {
    case kPlugCategUnknown:
        return kCategoryUnknown;
    case kPlugCategEffect:
        return 2;
    case kPlugCategSynth:
        return kCategorySynth;
    case kPlugCategAnalysis:
        return 0;
    case kPlugCategMastering:
        return 1;
    case kPlugCategGenerator:
        return 8;
    // Any other category the plug-in reports counts as other.
    default:
        return 10;
    }
}

// Leaves resvd1 at 0 while the plug-in opens, so its calls meanwhile find no adapter.
AEffect* Open(AEffect* effect)
{
    effect->resvd1 = 0;
    effect->resvd2 = 0;
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

// Builds the stream key of a parameter: index 12 gives "p12". Used as a temporary, its text is
// valid just until the end of the full expression, so the pointer must not be kept.
struct SParamKey
{
    explicit SParamKey(int index) { std::snprintf(m_Text, sizeof(m_Text), "p%d", index); }
    char m_Text[16] = {};
};
}

// The effect must be open before m_Processor is built, because the processor's constructor already
// queries the plug-in. Members are initialised in the order the class declares them, not the order
// listed here, so m_Effect has to stay declared ahead of m_Processor.
CVSTPluginAdapter::CVSTPluginAdapter(AEffect* effect, System::DynamicLibraryRef library, char const* fileName)
    : m_ProductInfo("", "", "", "", "", kCategoryUnknown, "")
    , m_Library(library)
    , m_Effect(Open(effect))
    , m_Processor(effect, &HostCallback)
{
    Describe(fileName);
    if ((m_Effect->flags & effFlagsHasEditor) != 0)
        m_Editor = std::make_unique<CVSTEditorAdapter>(m_Effect);
    // numPrograms is the plug-in's claim: a negative count gives no presets, and a huge one stops
    // at kMaxPrograms.
    int const programs = std::clamp<VstInt32>(m_Effect->numPrograms, 0, kMaxPrograms);
    m_Programs.SetCount(programs, true);
    for (int i = 0; i < programs; ++i)
        m_Programs.GetItem(i) = CVSTPreset(i, m_Effect);
    // Published last, so that calls the plug-in makes during the steps above do not reach a
    // half-built adapter.
    m_Effect->resvd1 = reinterpret_cast<VstIntPtr>(this);
}

CVSTPluginAdapter::~CVSTPluginAdapter()
{
    // Cleared first, so that calls the plug-in makes while it closes do not reach an adapter being
    // torn down.
    m_Effect->resvd1 = 0;
    // The editor goes while the effect is still open, because its destructor may send
    // effEditClose.
    m_Editor.reset();
    // A plug-in frees its effect record here; nothing touches it afterwards.
    Dispatch(effClose);
    // Released after effClose, since the dispatcher's code lives in the library. m_Processor is
    // destroyed later still, which works because its destructor sends nothing to the plug-in.
    System::ReleaseDynamicLibrary(m_Library);
}

VstIntPtr CVSTPluginAdapter::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr) const
{
    return m_Effect->dispatcher(m_Effect, opcode, index, value, ptr, 0.0f);
}

Core::CCharString CVSTPluginAdapter::AskText(VstInt32 opcode) const
{
    // Zeroed so that a plug-in ignoring the opcode yields an empty text; the last byte is forced
    // to 0 below for one that fills the whole buffer.
    char text[kTextRoom] = {};
    Dispatch(opcode, 0, 0, text);
    text[kTextRoom - 1] = '\0';
    return Core::CCharString(text);
}

void CVSTPluginAdapter::Describe(char const* fileName)
{
    Core::CCharString const name = AskText(effGetEffectName);
    m_ProductInfo.SetName(name.GetLength() > 0 ? name.GetString() : fileName);
    Core::CCharString const vendor = AskText(effGetVendorString);
    m_ProductInfo.SetVendor(vendor);
    m_ProductInfo.SetRightsNotice(vendor);
    m_ProductInfo.SetComment(AskText(effGetProductString));
    int category = CategoryOf(Dispatch(effGetPlugCategory));
    // The synth flag outweighs the reported category: a plug-in that reports an effect but sets
    // the flag becomes 7, not 2.
    if ((m_Effect->flags & effFlagsIsSynth) != 0)
        category = kCategorySynth;
    m_ProductInfo.SetCategory(category);
}

bool CVSTPluginAdapter::HasProgramChunks() const
{
    return (m_Effect->flags & effFlagsProgramChunks) != 0;
}

bool CVSTPluginAdapter::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Each later write stands to the left of && written, so it runs even after a failure, and the
    // result is true only if all succeeded.
    bool written = stream.WriteInt("version", kStateVersion);
    written = stream.WriteBool("bypassed", m_Processor.IsBypassed()) && written;
    written = stream.WriteInt("uniqueID", m_Effect->uniqueID) && written;
    if (HasProgramChunks())
    {
        void* data = nullptr;
        // The chunk stays the plug-in's; a missing or negative one is written empty.
        auto size = static_cast<std::int32_t>(Dispatch(effGetChunk, 0, 0, &data));
        if (data == nullptr || size < 0)
            size = 0;
        written = stream.WriteBinary("chunk", static_cast<unsigned char const*>(data), size) && written;
    }
    else
    {
        // Without chunks the live values are written one by one as p0, p1 and so on, in the
        // plug-in's order.
        Containers::IConstVector<Plugin::IAudioProcessor::CParam> const& params = m_Processor.GetParams();
        for (int i = 0; i < params.GetCount(); ++i)
            written = stream.WriteDouble(SParamKey(i).m_Text, params.GetAt(i).GetValue()) && written;
    }
    written = stream.WriteInt("programNumber", static_cast<std::int32_t>(Dispatch(effGetProgram))) && written;
    char programName[CVSTPreset::kNameRoom] = {};
    Dispatch(effGetProgramName, 0, 0, programName);
    programName[CVSTPreset::kNameRoom - 1] = '\0';
    written = stream.WriteString("programName", programName) && written;
    return written;
}

bool CVSTPluginAdapter::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    std::int32_t uniqueID = 0;
    bool const hasUniqueID = stream.ReadInt("uniqueID", uniqueID);
    // Another plug-in's state changes nothing here.
    if (hasUniqueID && uniqueID != m_Effect->uniqueID)
        return false;
    std::int32_t version = 0;
    // Settled before the values are read, since it decides how a chunk is loaded and whether the
    // program is read. A full state without a version counts as version 1; an incremental one
    // keeps the version remembered from before.
    if (stream.ReadInt("version", version))
        m_StateVersion = version;
    else if (!stream.IsIncremental())
        m_StateVersion = 1;
    bool bypassed = false;
    bool const hasBypassed = stream.ReadBool("bypassed", bypassed);
    if (hasBypassed)
        m_Processor.SetBypass(bypassed);
    bool complete = hasUniqueID && hasBypassed;
    // The call stands on the left so that the values are read even when the ID or the bypass state
    // was missing.
    complete = ReadValues(stream) && complete;
    if (m_StateVersion >= 2)
        ReadProgram(stream);
    // An incremental stream may leave out fields, so gaps do not make it fail.
    return complete || stream.IsIncremental();
}

bool CVSTPluginAdapter::ReadValues(Serialization::IReadDataStream const& stream)
{
    if (HasProgramChunks())
    {
        unsigned char* data = nullptr;
        std::int32_t size = 0;
        bool const read = stream.ReadBinary("chunk", data, size);
        // Takes over the buffer that ReadBinary returned, so it is freed on each way out,
        // including the rejection below.
        std::unique_ptr<unsigned char[]> const owned(data);
        // A plug-in given a null or empty chunk may read through it.
        if (!read || data == nullptr || size <= 0)
            return false;
        // Index 1 loads the chunk as a single program, 0 as the whole bank. SerializeTo asks for
        // the bank, so just states of version 1 or lower are loaded as a program.
        Dispatch(effSetChunk, m_StateVersion <= 1 ? 1 : 0, size, data);
        return true;
    }
    bool complete = true;
    Containers::IVector<Plugin::IAudioProcessor::CParam>& params = m_Processor.GetParams();
    for (int i = 0; i < params.GetCount(); ++i)
    {
        // A missing value leaves that parameter alone while the others are still set: with p0 and
        // p2 present out of three, both are applied and the result is false.
        double value = 0.0;
        if (stream.ReadDouble(SParamKey(i).m_Text, value))
            params.GetAt(i).SetValue(value);
        else
            complete = false;
    }
    return complete;
}

void CVSTPluginAdapter::ReadProgram(Serialization::IReadDataStream const& stream)
{
    std::int32_t program = 0;
    if (stream.ReadInt("programNumber", program))
        Dispatch(effSetProgram, 0, program);
    char* name = nullptr;
    if (stream.ReadString("programName", name) && name != nullptr)
    {
        // Frees the name once the dispatcher call has returned.
        std::unique_ptr<char[]> const owned(name);
        Dispatch(effSetProgramName, 0, 0, name);
    }
}
}
