/*
 * Answers the questions and notices that hosted effects send to their host. The adapter is looked
 * up once from the effect, then small helpers reach its parameter or editor and give null when a
 * link is missing, so one null test in a case is enough. The only state kept here is
 * gCurrentPluginID, which the loading code sets around an entry call; the rest belongs to the
 * adapter. Pointers travel as integers, both in resvd1 and in the answer to audioMasterGetTime.
 */
#include "Vela/Audio/VSTHost/HostCallback.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace Platform::VST2;

namespace Vela::Audio::VSTHost
{
std::atomic<VstInt32> gCurrentPluginID{0};

namespace
{
// The answers for an effect without adapter.
constexpr VstIntPtr kDefaultSampleRate = 44100;
constexpr VstIntPtr kDefaultBlockSize = 512;

// The capabilities we answer 1 to, compared case-sensitively.
constexpr char kCanSizeWindow[] = "sizeWindow";
// Shares kCanSizeWindow with the audioMasterCanDo case, so the word that marks the editor is also
// one that is answered with 1.
constexpr char const* kCanDo[] = {kCanSizeWindow, "sendVstEvents", "sendVstMidiEvent", "shellCategory",
                                  "sendVstTimeInfo"};

CVSTPluginAdapter* FindAdapter(AEffect* effect)
{
    return effect != nullptr ? reinterpret_cast<CVSTPluginAdapter*>(effect->resvd1) : nullptr;
}

// Reads at most one byte past the word, so an unterminated text from the plug-in is safe.
bool IsWord(char const* text, char const* word)
{
    // The extra character brings the word's NUL into the comparison, so "sizeWindowEx" does not
    // pass for "sizeWindow".
    return std::strncmp(text, word, std::strlen(word) + 1) == 0;
}

void WriteHostText(void* ptr, char const* text)
{
    if (ptr != nullptr)
        std::strncpy(static_cast<char*>(ptr), text, kHostTextRoom);
}

// Null stands for a missing adapter as well as for an index without a parameter; the three edit
// cases then drop the notice.
CVSTHostParamAdapter* FindParam(CVSTPluginAdapter* adapter, VstInt32 index)
{
    return adapter != nullptr ? adapter->GetProcessor().FindParam(index) : nullptr;
}

CVSTEditorAdapter* FindEditor(CVSTPluginAdapter* adapter)
{
    return adapter != nullptr ? adapter->GetEditorAdapter() : nullptr;
}

int ClampToInt(VstIntPtr value)
{
    // VstIntPtr has 64 bits on 64-bit platforms, where a bare cast would keep the low half:
    // 4294967297 would turn into 1, while the clamp gives 2147483647.
    return static_cast<int>(
        std::clamp<VstIntPtr>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}

VstIntPtr HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float)
{
    // Negative opcodes compare above every known one.
    if (static_cast<std::uint32_t>(opcode) > audioMasterEndEdit)
        return 0;
    CVSTPluginAdapter* const adapter = FindAdapter(effect);
    switch (opcode)
    {
    case audioMasterAutomate:
        if (CVSTHostParamAdapter* const param = FindParam(adapter, index))
            param->OnAutomate();
        return 0;
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterCurrentId:
        return gCurrentPluginID.load();
    case audioMasterGetTime:
        return adapter != nullptr ? reinterpret_cast<VstIntPtr>(adapter->GetProcessor().GetTimeInfo()) : 0;
    case audioMasterSizeWindow:
        if (CVSTEditorAdapter* const editor = FindEditor(adapter))
        {
            // A plug-in that sends this request evidently uses it, so support is noted even if it
            // never asked audioMasterCanDo. The width comes in index and the height in value.
            editor->SetSizeWindowSupported(true);
            editor->SetSize(Core::C2DSize(index, ClampToInt(value)));
        }
        return 1;
    case audioMasterGetSampleRate:
        if (adapter == nullptr)
            return kDefaultSampleRate;
        // The float step rounds before the integer cast cuts the fraction: 44099.9999 is answered
        // as 44100, not 44099.
        return static_cast<VstIntPtr>(static_cast<float>(adapter->GetProcessor().GetSampleRate()));
    case audioMasterGetBlockSize:
        return adapter != nullptr ? std::max(0, adapter->GetProcessor().GetBlockSize()) : kDefaultBlockSize;
    case audioMasterGetVendorString:
        WriteHostText(ptr, kHostVendor);
        return 0;
    case audioMasterGetProductString:
        WriteHostText(ptr, kHostProduct);
        return 0;
    case audioMasterGetVendorVersion:
        return kHostVendorVersion;
    case audioMasterCanDo:
    {
        if (ptr == nullptr)
            return 0;
        char const* const text = static_cast<char const*>(ptr);
        if (IsWord(text, kCanSizeWindow))
        {
            // The question itself marks the editor as resizable by the plug-in; the answer below
            // does not depend on there being an editor.
            if (CVSTEditorAdapter* const editor = FindEditor(adapter))
                editor->SetSizeWindowSupported(true);
        }
        return std::any_of(std::begin(kCanDo), std::end(kCanDo),
                           [text](char const* word) { return IsWord(text, word); })
                   ? 1
                   : 0;
    }
    case audioMasterGetLanguage:
        return kVstLangEnglish;
    case audioMasterBeginEdit:
        if (CVSTHostParamAdapter* const param = FindParam(adapter, index))
            param->OnBeginEdit();
        return 0;
    case audioMasterEndEdit:
        if (CVSTHostParamAdapter* const param = FindParam(adapter, index))
            param->OnEndEdit();
        return 0;
    default:
        return 0;
    }
}
}
