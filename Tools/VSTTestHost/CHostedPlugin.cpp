/*
 * Drives one VST 2 effect through its life: Load or Create makes and opens it, Start and Stop
 * switch processing, and Close or Unload ends it. Most methods go through Dispatch, which answers
 * 0 without an effect, so they can be called at any time. In the other direction the effect calls
 * the static Callback, which finds the right CHostCallbacks through the effect's resvd1 field, or
 * through a thread-local pointer while the entry function is still running. The library must stay
 * loaded as long as the effect exists, which sets the order of the steps when closing.
 */
#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/ERect.h"

#include <cstring>

namespace VSTTestHost
{
using namespace Platform::VST2;

namespace
{
// The host whose entry call runs on this thread: plug-ins call back from inside their
// entry, before the host has their record.
thread_local CHostCallbacks* t_Creating = nullptr;
// Hosts in use give far more room for texts than the nominal 8 to 64 bytes.
constexpr std::size_t kTextBufferSize = 256;
}

CHostedPlugin::CHostedPlugin()
    : m_Effect(nullptr)
    , m_Started(false)
{
}

CHostedPlugin::~CHostedPlugin()
{
    Unload();
}

CHostCallbacks& CHostedPlugin::Host()
{
    return m_Host;
}

bool CHostedPlugin::Load(std::string const& path, std::string& error)
{
    Unload();
    if (!m_Module.Load(path, error))
        return false;
    if (Create(m_Module.GetEntry(), error))
        return true;
    error = path + ": " + error;
    // The entry came from this library, which is of no use without an effect; unloading leaves the
    // object empty again.
    m_Module.Unload();
    return false;
}

bool CHostedPlugin::Create(VSTPluginMainProc entry, std::string& error)
{
    // Load has already unloaded, so m_Effect is null when it gets here and the library that holds
    // entry stays loaded.
    if (m_Effect)
        Unload();
    if (!entry)
    {
        error = "no entry function";
        return false;
    }
    // Set just around the entry call, so that Callback can answer a plug-in whose record does not
    // carry the host yet.
    t_Creating = &m_Host;
    AEffect* const effect = entry(Callback);
    t_Creating = nullptr;
    if (!effect)
    {
        error = "the entry gave no effect";
        return false;
    }
    // Checked before the first dispatcher call, since all later calls go through this record.
    if (effect->magic != kEffectMagic || !effect->dispatcher)
    {
        error = "the entry gave no valid effect record";
        return false;
    }
    // Stored before effOpen, so calls the effect makes while opening, from whichever thread, reach
    // this host. The address has to stay valid while the effect lives; the class cannot be copied.
    effect->resvd1 = reinterpret_cast<VstIntPtr>(&m_Host);
    m_Effect = effect;
    Dispatch(effOpen);
    return true;
}

void CHostedPlugin::Unload()
{
    // Comes first because effClose runs code inside the library.
    Close();
    m_Module.Unload();
}

void CHostedPlugin::Close()
{
    if (m_Effect)
    {
        // Suspends before closing. m_Effect is cleared last, since Dispatch needs it for both
        // steps; a second Close then does nothing.
        Stop();
        Dispatch(effClose);
        m_Effect = nullptr;
    }
}

AEffect* CHostedPlugin::GetEffect() const
{
    return m_Effect;
}

VstIntPtr CHostedPlugin::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return m_Effect ? m_Effect->dispatcher(m_Effect, opcode, index, value, ptr, opt) : 0;
}

void CHostedPlugin::Start(float sampleRate, VstInt32 blockSize)
{
    // A running effect is suspended first, so rate and block size change while it is off.
    Stop();
    // The host is told before the effect, so an effect that asks back while being set up hears the
    // same numbers.
    m_Host.SetSampleRate(sampleRate);
    m_Host.SetBlockSize(blockSize);
    Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    Dispatch(effSetBlockSize, 0, blockSize);
    Dispatch(effMainsChanged, 0, 1);
    Dispatch(effStartProcess);
    // Stays false without an effect, so that a later Stop has nothing to undo.
    m_Started = m_Effect != nullptr;
}

void CHostedPlugin::Stop()
{
    if (!m_Started)
        return;
    // Undoes Start in reverse order: processing ends before the effect is switched off.
    Dispatch(effStopProcess);
    Dispatch(effMainsChanged, 0, 0);
    m_Started = false;
}

bool CHostedPlugin::IsStarted() const
{
    return m_Started;
}

std::string CHostedPlugin::GetEffectName()
{
    return GetText(effGetEffectName, 0);
}

std::string CHostedPlugin::GetVendorString()
{
    return GetText(effGetVendorString, 0);
}

std::string CHostedPlugin::GetProductString()
{
    return GetText(effGetProductString, 0);
}

VstIntPtr CHostedPlugin::GetVendorVersion()
{
    return Dispatch(effGetVendorVersion);
}

VstIntPtr CHostedPlugin::CanDo(std::string const& capability)
{
    return Dispatch(effCanDo, 0, 0, const_cast<char*>(capability.c_str()));
}

int CHostedPlugin::GetParameterCount() const
{
    return m_Effect ? m_Effect->numParams : 0;
}

std::string CHostedPlugin::GetParameterName(int index)
{
    return GetText(effGetParamName, index);
}

std::string CHostedPlugin::GetParameterLabel(int index)
{
    return GetText(effGetParamLabel, index);
}

std::string CHostedPlugin::GetParameterDisplay(int index)
{
    return GetText(effGetParamDisplay, index);
}

bool CHostedPlugin::SetParameter(int index, float value)
{
    // Also covers a missing effect: the count is then 0, each index is refused and m_Effect is not
    // dereferenced.
    if (index < 0 || index >= GetParameterCount())
        return false;
    m_Effect->setParameter(m_Effect, index, value);
    return true;
}

float CHostedPlugin::GetParameter(int index)
{
    if (index < 0 || index >= GetParameterCount())
        return 0.0f;
    return m_Effect->getParameter(m_Effect, index);
}

std::vector<char> CHostedPlugin::GetChunk(bool isPreset)
{
    // The effect fills in a pointer to its own data, so the bytes are copied before anything else
    // can call it. A null pointer or a size of 0 or less gives an empty vector.
    void* data = nullptr;
    VstIntPtr const size = Dispatch(effGetChunk, isPreset ? 1 : 0, 0, &data);
    if (!data || size <= 0)
        return {};
    char const* const bytes = static_cast<char const*>(data);
    return std::vector<char>(bytes, bytes + size);
}

VstIntPtr CHostedPlugin::SetChunk(std::vector<char> const& chunk, bool isPreset)
{
    // Plug-ins take the data as writable; hand them a copy of their own.
    std::vector<char> copy = chunk;
    return Dispatch(effSetChunk, isPreset ? 1 : 0, static_cast<VstIntPtr>(copy.size()), copy.data());
}

VstIntPtr CHostedPlugin::SendMidiEvents(std::vector<VstMidiEvent> const& events)
{
    // The event pointers are writable, so the effect gets copies, which live until Dispatch
    // returns.
    std::vector<VstMidiEvent> copies = events;
    // The list record is declared with two pointers: make room for all of them behind it.
    std::vector<char> list(sizeof(VstEvents) + copies.size() * sizeof(VstEvent*));
    // With three events and 8-byte pointers the list has 24 bytes beyond the record itself, so the
    // pointers written past the declared two stay inside it.
    auto* const record = reinterpret_cast<VstEvents*>(list.data());
    record->numEvents = static_cast<VstInt32>(copies.size());
    VstEvent** const pointers = record->events;
    for (std::size_t i = 0; i < copies.size(); ++i)
        pointers[i] = reinterpret_cast<VstEvent*>(&copies[i]);
    return Dispatch(effProcessEvents, 0, 0, record);
}

void CHostedPlugin::ProcessReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    // Without an effect or this function the outputs keep what they held.
    if (m_Effect && m_Effect->processReplacing)
        m_Effect->processReplacing(m_Effect, inputs, outputs, sampleFrames);
}

VstIntPtr CHostedPlugin::Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    // A null effect or an empty resvd1 is normal during the entry call; t_Creating then names the
    // host. It is per thread, so hosts creating plug-ins on different threads do not mix.
    CHostCallbacks* host = effect ? reinterpret_cast<CHostCallbacks*>(effect->resvd1) : nullptr;
    if (!host)
        host = t_Creating;
    if (host)
        return host->Answer(opcode, index, value, ptr, opt);
    // A call from a plug-in that no host here made: answer as a VST 2.4 host, nothing else.
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

std::string CHostedPlugin::GetText(VstInt32 opcode, int index)
{
    // Starts as zeros, so an effect that writes nothing gives an empty text; the last byte is set
    // again afterwards to end a text that fills the buffer.
    char text[kTextBufferSize] = {};
    Dispatch(opcode, index, 0, text);
    text[kTextBufferSize - 1] = '\0';
    return text;
}

bool CHostedPlugin::EditGetRect(int& width, int& height)
{
    ERect* rect = nullptr;
    if (Dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
        return false;
    // The size is the difference of the edges: left 10 and right 410 give 400. On failure width
    // and height are left unchanged.
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return true;
}

bool CHostedPlugin::EditOpen(std::uintptr_t window)
{
    // The window id travels as the pointer's value; it is not the address of anything.
    return Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window)) != 0;
}

void CHostedPlugin::EditClose()
{
    Dispatch(effEditClose);
}

void CHostedPlugin::EditIdle()
{
    Dispatch(effEditIdle);
}
}
