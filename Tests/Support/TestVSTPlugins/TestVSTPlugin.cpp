// One scriptable VST 2 effect, built as several test plug-ins. Each build names itself with
// VELA_TEST_PLUGIN_NAME and picks its behaviour with VELA_TEST_PLUGIN_KIND; its export map
// decides which of the two entry names it exports.
#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/ERect.h"
#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "TestVSTPlugins/TestVSTPluginWindow.h"
#include "TestVSTPlugins/TestVSTProbe.h"

#include <cstdio>
#include <cstring>
#include <thread>

using namespace Platform::VST2;
using Vela::Testing::ETestVSTPluginKind;

namespace
{
constexpr char const* kName = VELA_TEST_PLUGIN_NAME;
constexpr ETestVSTPluginKind kKind = static_cast<ETestVSTPluginKind>(VELA_TEST_PLUGIN_KIND);
constexpr int kChunkRoom = 64;

void Record(char const* event)
{
    Vela::Testing::TestVSTProbe::Record(kName, event);
}

// Records the library's load and unload: its static objects live exactly as long.
struct CLifetime
{
    CLifetime() { Record("load"); }
    ~CLifetime() { Record("unload"); }
    CLifetime(CLifetime const&) = delete;
    CLifetime& operator=(CLifetime const&) = delete;
};
CLifetime const s_Lifetime;

struct CTestPlugin
{
    AEffect m_Effect{};
    audioMasterCallback m_Host = nullptr;
    float m_Params[2] = {0.0f, 0.0f};
    char m_Chunk[kChunkRoom] = {};
    VstIntPtr m_ChunkSize = 0;
    int m_NextShellPlugin = 0;
    ERect m_Rect{0, 0, Vela::Testing::kTestEditorSize.m_Height, Vela::Testing::kTestEditorSize.m_Width};
    void* m_Window = nullptr;
};

CTestPlugin& From(AEffect* effect)
{
    return *static_cast<CTestPlugin*>(effect->object);
}

// The version, and the block size, which a host answers differently once it wraps the effect.
void AskHost(CTestPlugin& plugin, char const* when)
{
    VstIntPtr const version = plugin.m_Host(&plugin.m_Effect, audioMasterVersion, 0, 0, nullptr, 0.0f);
    VstIntPtr const blockSize = plugin.m_Host(&plugin.m_Effect, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
    char event[64];
    std::snprintf(event, sizeof(event), "host version %ld during %s", static_cast<long>(version), when);
    Record(event);
    std::snprintf(event, sizeof(event), "host block size %ld during %s", static_cast<long>(blockSize), when);
    Record(event);
}

// The ID and name of the shell's next sub-plug-in, or 0 at the end.
VstIntPtr NextShellPlugin(CTestPlugin& plugin, char* name)
{
    int const next = plugin.m_NextShellPlugin++;
    switch (kKind)
    {
    case ETestVSTPluginKind::Shell:
        if (next >= Vela::Testing::kTestShellPluginCount)
            return 0;
        break;
    case ETestVSTPluginKind::RepeatingShell:
        if (next == 2)
            return Vela::Testing::kTestShellPluginIDs[0];
        if (next > 2)
            return 0;
        break;
    case ETestVSTPluginKind::EndlessShell:
        std::snprintf(name, 64, "Endless %d", next);
        return next + 1;
    default:
        return 0;
    }
    std::snprintf(name, 64, "%s", Vela::Testing::kTestShellPluginNames[next]);
    return Vela::Testing::kTestShellPluginIDs[next];
}

// Sets the rectangle to size and asks the host to follow.
void Resize(CTestPlugin& plugin, Vela::Testing::STestEditorSize const size)
{
    plugin.m_Rect.bottom = size.m_Height;
    plugin.m_Rect.right = size.m_Width;
    plugin.m_Host(&plugin.m_Effect, audioMasterSizeWindow, size.m_Width, size.m_Height, nullptr, 0.0f);
}

// As many Linux editors do: ask whether the host takes size requests, then resize from the
// calling thread and from a thread of the editor's own.
void RequestSizes(CTestPlugin& plugin)
{
    char canDo[] = "sizeWindow";
    if (plugin.m_Host(&plugin.m_Effect, audioMasterCanDo, 0, 0, canDo, 0.0f) != 1)
        return;
    Resize(plugin, Vela::Testing::kTestEditorRequests[0]);
    std::thread editorThread([&plugin] { Resize(plugin, Vela::Testing::kTestEditorRequests[1]); });
    editorThread.join();
}

VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr value, void* ptr, float)
{
    CTestPlugin& plugin = From(effect);
    char event[64];
    std::snprintf(event, sizeof(event), "dispatcher %d", static_cast<int>(opcode));
    Record(event);
    switch (opcode)
    {
    case effOpen:
        if (kKind == ETestVSTPluginKind::CallbackInOpenClose)
            AskHost(plugin, "open");
        return 0;
    case effClose:
        if (kKind == ETestVSTPluginKind::CallbackInOpenClose)
            AskHost(plugin, "close");
        Vela::Testing::TestVSTWindow::Close(plugin.m_Window);
        plugin.m_Window = nullptr;
        if (kKind != ETestVSTPluginKind::WrongMagic)
            delete &plugin;
        return 1;
    case effGetPlugCategory:
        return Vela::Testing::IsShell(kKind) && effect->uniqueID == 0 ? kPlugCategShell : kPlugCategEffect;
    case effShellGetNextPlugin:
        return ptr != nullptr ? NextShellPlugin(plugin, static_cast<char*>(ptr)) : 0;
    case effGetChunk:
        if (kKind != ETestVSTPluginKind::ProgramChunk || ptr == nullptr)
            return 0;
        *static_cast<void**>(ptr) = plugin.m_Chunk;
        return plugin.m_ChunkSize;
    case effSetChunk:
        if (kKind != ETestVSTPluginKind::ProgramChunk || ptr == nullptr || value < 0 || value > kChunkRoom)
            return 0;
        std::memcpy(plugin.m_Chunk, ptr, static_cast<std::size_t>(value));
        plugin.m_ChunkSize = value;
        return 1;
    case effEditGetRect:
        if (!Vela::Testing::HasEditor(kKind) || ptr == nullptr)
            return 0;
        *static_cast<ERect**>(ptr) = &plugin.m_Rect;
        return 1;
    case effEditOpen:
        if (!Vela::Testing::HasEditor(kKind))
            return 0;
        if (kKind == ETestVSTPluginKind::X11Editor)
        {
            Vela::Testing::TestVSTWindow::Close(plugin.m_Window);
            plugin.m_Window = Vela::Testing::TestVSTWindow::Open(ptr, plugin.m_Rect.right, plugin.m_Rect.bottom);
            return 1;
        }
        RequestSizes(plugin);
        return 1;
    case effEditClose:
        Vela::Testing::TestVSTWindow::Close(plugin.m_Window);
        plugin.m_Window = nullptr;
        return 0;
    default:
        return 0;
    }
}

void SetParameter(AEffect* effect, VstInt32 index, float value)
{
    if (index >= 0 && index < 2)
        From(effect).m_Params[index] = value;
}

float GetParameter(AEffect* effect, VstInt32 index)
{
    return index >= 0 && index < 2 ? From(effect).m_Params[index] : 0.0f;
}

void Process(AEffect*, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    for (int channel = 0; channel < 2; ++channel)
        std::memcpy(outputs[channel], inputs[channel], sizeof(float) * static_cast<std::size_t>(sampleFrames));
}

// A host refuses a record without the effect magic and never closes it: that one lives with
// the library.
CTestPlugin* NewPlugin()
{
    if (kKind != ETestVSTPluginKind::WrongMagic)
        return new CTestPlugin;
    static CTestPlugin s_Refused;
    s_Refused = CTestPlugin();
    return &s_Refused;
}

AEffect* CreateEffect(audioMasterCallback host)
{
    Record("entry");
    if (host == nullptr || kKind == ETestVSTPluginKind::NullEntry)
        return nullptr;
    VstInt32 uniqueID = Vela::Testing::kTestPluginID;
    if (Vela::Testing::IsShell(kKind))
    {
        // The shell itself answers an ID of 0; a sub-plug-in is created when the host names it.
        uniqueID = static_cast<VstInt32>(host(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f));
        char event[64];
        std::snprintf(event, sizeof(event), "current id %d", static_cast<int>(uniqueID));
        Record(event);
        bool known = uniqueID == 0;
        for (VstInt32 const id : Vela::Testing::kTestShellPluginIDs)
            known = known || id == uniqueID;
        if (!known)
            return nullptr;
    }
    CTestPlugin* const plugin = NewPlugin();
    plugin->m_Host = host;
    AEffect& effect = plugin->m_Effect;
    effect.magic = kKind == ETestVSTPluginKind::WrongMagic ? 0x12345678 : kEffectMagic;
    effect.dispatcher = &Dispatch;
    effect.setParameter = &SetParameter;
    effect.getParameter = &GetParameter;
    effect.processReplacing = &Process;
    effect.numPrograms = 1;
    effect.numParams = 2;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsCanReplacing | (kKind == ETestVSTPluginKind::ProgramChunk ? effFlagsProgramChunks : 0) |
                   (Vela::Testing::HasEditor(kKind) ? effFlagsHasEditor : 0);
    effect.object = plugin;
    effect.uniqueID = uniqueID;
    effect.version = 1;
    return &effect;
}
}

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    Record("through VSTPluginMain");
    return CreateEffect(host);
}

// The older entry name; C++ keeps the name main for the program's own, hence the label.
extern "C" __attribute__((visibility("default"))) AEffect* VelaTestPluginMain(audioMasterCallback host) __asm__("main");
AEffect* VelaTestPluginMain(audioMasterCallback host)
{
    Record("through main");
    return CreateEffect(host);
}
