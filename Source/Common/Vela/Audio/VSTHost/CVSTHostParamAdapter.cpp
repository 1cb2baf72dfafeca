/*
 * Presents one plug-in parameter, its texts and its edit gestures to the framework, reading and
 * writing the live value through the effect's own functions. A change or gesture made here goes
 * out through the host callback; the value and capture events fire in OnAutomate, OnBeginEdit and
 * OnEndEdit, through which that callback comes back. Until Attach has run there is no effect: the
 * value reads 0 and SetValue does nothing.
 */
#include "Vela/Audio/VSTHost/CVSTHostParamAdapter.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Vela/Core/NumberText.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParseParamValueText.h"

#include <cstring>

namespace Vela::Audio::VSTHost
{
namespace
{
using namespace Platform::VST2;

// Room that every text the plug-in writes gets; one byte more is kept for the terminator,
// since plug-ins are known to fill the buffer without one.
constexpr int kPluginTextSize = 256;
constexpr int kFormattedValueSize = 64;

// The plug-in's text for opcode, bounded whatever the plug-in wrote.
void AskText(AEffect* effect, VstInt32 opcode, int index, char* buffer)
{
    // The buffer must hold kPluginTextSize + 1 bytes. Clearing it first turns a plug-in that
    // writes nothing into an empty text.
    std::memset(buffer, 0, kPluginTextSize + 1);
    effect->dispatcher(effect, opcode, index, 0, buffer, 0.0f);
    buffer[kPluginTextSize] = '\0';
}

// The copy comes from new[] and belongs to the caller, who has to release it with delete[].
char* CopyText(char const* text)
{
    std::size_t const length = std::strlen(text);
    char* const copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}
}

CVSTHostParamAdapter::CVSTParamInfoAdapter::CVSTParamInfoAdapter(CVSTHostParamAdapter const& owner)
    : m_Owner(owner)
    , m_PositionMapper(DataModel::Objects::kParamTypeReal, 0.0, 1.0)
{
}

char const* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetName() const
{
    return m_Name.GetString();
}

char const* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetComment() const
{
    return m_Comment.GetString();
}

Core::IEventProvider& CVSTHostParamAdapter::CVSTParamInfoAdapter::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

int CVSTHostParamAdapter::CVSTParamInfoAdapter::GetType() const
{
    return DataModel::Objects::kParamTypeReal;
}

char const* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetUnit() const
{
    return m_Unit.GetString();
}

DataModel::Objects::IParamValueToText const* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetValueToText() const
{
    return this;
}

DataModel::Objects::IParamPositionMapper const* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetPositionMapper() const
{
    return &m_PositionMapper;
}

double CVSTHostParamAdapter::CVSTParamInfoAdapter::GetMin() const
{
    // VST 2 parameters are normalised to 0..1, so the range is fixed and not asked of the plug-in.
    return 0.0;
}

double CVSTHostParamAdapter::CVSTParamInfoAdapter::GetDefault() const
{
    return 0.0;
}

double CVSTHostParamAdapter::CVSTParamInfoAdapter::GetMax() const
{
    return 1.0;
}

void CVSTHostParamAdapter::CVSTParamInfoAdapter::ValueToText(double value, char*& text) const
{
    // Set before the early return, so that the caller gets null and not a stale pointer when there
    // is no effect.
    text = nullptr;
    AEffect* const effect = m_Owner.GetEffect();
    if (effect == nullptr)
        return;
    // The plug-in holds floats, so the comparison is made in float: 0.1 as a double differs from
    // 0.1f, but matches it after this cast.
    float const probe = static_cast<float>(value);
    // Setting the live parameter to ask for another value's text would let the plug-in
    // process audio with it and report both changes as automation.
    if (probe == effect->getParameter(effect, m_Owner.GetIndex()))
    {
        char buffer[kPluginTextSize + 1];
        AskText(effect, effGetParamDisplay, m_Owner.GetIndex(), buffer);
        text = CopyText(buffer);
        return;
    }
    // Reached for values other than the live one; 0.25, for example, is shown with three decimals
    // as 0.250.
    char buffer[kFormattedValueSize];
    Core::NumberText::Format(buffer, sizeof(buffer), "%.3f", value);
    text = CopyText(buffer);
}

bool CVSTHostParamAdapter::CVSTParamInfoAdapter::TextToValue(char const* text, double& value) const
{
    return DataModel::Objects::ParseParamValueText(text, value, DataModel::Objects::kParamTypeReal);
}

DataModel::Objects::IParamValueToText* CVSTHostParamAdapter::CVSTParamInfoAdapter::Clone() const
{
    // The clone refers to the same adapter and must not outlive it. The caller owns it.
    return new CVSTParamInfoAdapter(m_Owner);
}

void CVSTHostParamAdapter::CVSTParamInfoAdapter::ReadTexts()
{
    AEffect* const effect = m_Owner.GetEffect();
    if (effect == nullptr)
        return;
    char buffer[kPluginTextSize + 1];
    AskText(effect, effGetParamName, m_Owner.GetIndex(), buffer);
    m_Name = buffer;
    AskText(effect, effGetParamLabel, m_Owner.GetIndex(), buffer);
    m_Unit = buffer;
}

// m_Info receives a reference to an adapter still under construction; it just keeps the reference
// and calls nothing on it before ReadTexts.
CVSTHostParamAdapter::CVSTHostParamAdapter()
    : m_Info(*this)
{
}

void CVSTHostParamAdapter::Attach(AEffect* effect, audioMasterCallback hostCallback, int index)
{
    m_Effect = effect;
    m_HostCallback = hostCallback;
    m_Index = index;
    // Comes last because it reads the effect and the index back through the owner.
    m_Info.ReadTexts();
}

Core::IEventProvider& CVSTHostParamAdapter::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

double CVSTHostParamAdapter::GetValue() const
{
    if (m_Effect == nullptr)
        return 0.0;
    return m_Effect->getParameter(m_Effect, m_Index);
}

DataModel::IConstObjectInfo const& CVSTHostParamAdapter::GetObjectInfo() const
{
    return m_Info;
}

DataModel::Objects::IConstParamInfo const& CVSTHostParamAdapter::GetInfo() const
{
    return m_Info;
}

void CVSTHostParamAdapter::SetValue(double value)
{
    if (m_Effect == nullptr || GetValue() == value)
        return;
    float const sent = static_cast<float>(value);
    // The plug-in gets the value before the callback runs, so a listener that answers the event
    // with GetValue already reads the new one.
    m_Effect->setParameter(m_Effect, m_Index, sent);
    // The host callback announces the change, as it does the plug-in's own.
    if (m_HostCallback != nullptr)
        m_HostCallback(m_Effect, audioMasterAutomate, m_Index, 0, nullptr, sent);
}

void CVSTHostParamAdapter::BeginCapture()
{
    // The exchange lets just the first begin through, also when the plug-in has begun a gesture
    // itself, since OnBeginEdit sets the same flag.
    if (m_Captured.exchange(true))
        return;
    if (m_HostCallback != nullptr)
        m_HostCallback(m_Effect, audioMasterBeginEdit, m_Index, 0, nullptr, 0.0f);
}

void CVSTHostParamAdapter::EndCapture()
{
    // An end without a begin sends nothing, and neither does one after the plug-in has ended the
    // gesture through OnEndEdit.
    if (!m_Captured.exchange(false))
        return;
    if (m_HostCallback != nullptr)
        m_HostCallback(m_Effect, audioMasterEndEdit, m_Index, 0, nullptr, 0.0f);
}

bool CVSTHostParamAdapter::IsCaptured() const
{
    return m_Captured.load();
}

Core::IEventProvider& CVSTHostParamAdapter::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CVSTHostParamAdapter::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

void CVSTHostParamAdapter::OnAutomate()
{
    // The event carries no value; listeners fetch it with GetValue.
    m_ValueChanged.Notify();
}

void CVSTHostParamAdapter::OnBeginEdit()
{
    // Set before the event, so that a listener asking IsCaptured sees the gesture as begun;
    // OnEndEdit clears it in the same order.
    m_Captured.store(true);
    m_BeginCapture.Notify();
}

void CVSTHostParamAdapter::OnEndEdit()
{
    m_Captured.store(false);
    m_EndCapture.Notify();
}

int CVSTHostParamAdapter::GetIndex() const
{
    return m_Index;
}

AEffect* CVSTHostParamAdapter::GetEffect() const
{
    return m_Effect;
}
}
