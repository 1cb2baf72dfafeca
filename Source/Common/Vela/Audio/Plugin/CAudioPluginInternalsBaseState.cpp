// The plug-in state document: what the host's chunk, the preset files, the undo history and the
// preset clipboard hold of one instance.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/DSP/CAudioSetup.h"
#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"
#include "Vela/Audio/Plugin/CInputParamsSerializer.h"
#include "Vela/Audio/Plugin/CInputStringsSerializer.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Audio/Plugin/TInputObjectsSerializer.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/TVectorDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr std::int32_t kStateVersion = 4;
constexpr char kSettingKey[] = "setting";

// A MIDI CC settings list as the vector serialisers walk it. The controller shows its settings
// through their interface only, so each element's stored record is found by a cast; an element
// without one (not a CMIDICCSetting) writes and reads as a failure.
class CSettingsRecords
{
public:
    // For writing.
    explicit CSettingsRecords(Containers::IVector<IMIDICCSetting> const& settings)
        : m_Settings(settings)
        , m_Writable(nullptr)
    {
    }
    // For reading.
    explicit CSettingsRecords(Containers::IVector<IMIDICCSetting>& settings)
        : m_Settings(settings)
        , m_Writable(&settings)
    {
    }

    int GetCount() const { return m_Settings.GetCount(); }
    Serialization::ISerialize const* GetRecord(int index) const
    {
        return dynamic_cast<Serialization::ISerialize const*>(&m_Settings.GetAt(index));
    }
    // Null for a list built for writing.
    Serialization::IDeSerialize* GetWritableRecord(int index) const
    {
        return m_Writable != nullptr ? dynamic_cast<Serialization::IDeSerialize*>(&m_Writable->GetAt(index)) : nullptr;
    }

private:
    Containers::IVector<IMIDICCSetting> const& m_Settings;
    Containers::IVector<IMIDICCSetting>* m_Writable;
};

class CMissingRecord final : public Serialization::ISerializable
{
public:
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return false; }
    bool DeSerializeFrom(Serialization::IReadDataStream const&) override { return false; }
};

CMissingRecord g_missingRecord;

Serialization::ISerialize const& ItemAt(CSettingsRecords const& records, int index)
{
    if (Serialization::ISerialize const* const record = records.GetRecord(index))
        return *record;
    return g_missingRecord;
}

Serialization::IDeSerialize& ItemAt(CSettingsRecords& records, int index)
{
    if (Serialization::IDeSerialize* const record = records.GetWritableRecord(index))
        return *record;
    return g_missingRecord;
}

// Reads a child object with reader; when the stream lacks it and is not incremental, the reader
// runs on an empty object instead, which takes everything it covers back to its default.
void ReadOrReset(Serialization::IReadDataStream const& stream, char const* name, Serialization::IDeSerialize& reader)
{
    CObjectPresenceProbe probe;
    if (stream.ReadObject(name, probe))
        stream.ReadObject(name, reader);
    else if (!stream.IsIncremental())
    {
        Serialization::CMemDataObject const empty;
        reader.DeSerializeFrom(empty);
    }
}

// One side of the MIDI CC settings: the flag that it follows the defaults (absent: unchanged),
// then either the current defaults or the stored settings (each absent setting unchanged).
void ReadMIDISettings(Serialization::IReadDataStream const& stream, char const* flagName, char const* settingsName,
                      Core::TIValue<bool>& useDefaults, Containers::IVector<IMIDICCSetting>& settings,
                      void (IAudioPluginDefaultSettings::*getDefaults)(Containers::IVector<IMIDICCSetting>&) const,
                      IAudioPluginDefaultSettings const& defaults)
{
    bool followsDefaults = useDefaults.GetValue();
    stream.ReadBool(flagName, followsDefaults);
    if (followsDefaults != useDefaults.GetValue())
        useDefaults.SetValue(followsDefaults);
    if (followsDefaults)
    {
        (defaults.*getDefaults)(settings);
        return;
    }
    CSettingsRecords records(settings);
    Serialization::TVectorDeSerializer<CSettingsRecords> reader(records, kSettingKey);
    stream.ReadObject(settingsName, reader);
}
}

bool CAudioPluginInternalsBase::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Every writer of the whole state (the host's chunk, a preset file, the clipboard, an undo
    // snapshot) writes one that was loaded or edited, never part of two.
    Core::CAutoLock const lock(&m_StateLock);
    bool written = stream.WriteInt("version", kStateVersion);
    {
        std::unique_ptr<char[]> const name(m_Presets.GetCurrentName());
        written = stream.WriteString("progName", name.get()) && written;
    }

    bool const inputDefault = m_UseDefaultMIDIInput.GetValue();
    written = stream.WriteBool("MIDIInputDefault", inputDefault) && written;
    if (!inputDefault)
    {
        CSettingsRecords const records(m_MIDIController.GetInputSettings());
        Serialization::TVectorSerializer<CSettingsRecords> const settings(records, kSettingKey);
        written = stream.WriteObject("MIDIInputSettings", settings) && written;
    }
    bool const outputDefault = m_UseDefaultMIDIOutput.GetValue();
    written = stream.WriteBool("MIDIOutputDefault", outputDefault) && written;
    if (!outputDefault)
    {
        CSettingsRecords const records(m_MIDIController.GetOutputSettings());
        Serialization::TVectorSerializer<CSettingsRecords> const settings(records, kSettingKey);
        written = stream.WriteObject("MIDIOutputSettings", settings) && written;
    }

    if (m_Connections.inputParams != nullptr)
        written = stream.WriteObject(kInputParamsKey, CInputParamsSerializer(*m_Connections.inputParams)) && written;
    written = stream.WriteObject("inputStrings", CInputStringsSerializer(m_InputObjects.GetStrings())) && written;
    written = stream.WriteObject("inputCurves", TInputObjectsSerializer<Math::IFunction>(m_InputObjects.GetCurves())) &&
              written;
    written = stream.WriteObject("inputSurfaces",
                                 TInputObjectsSerializer<Math::IBinaryFunction>(m_InputObjects.GetSurfaces())) &&
              written;
    written =
        stream.WriteObject("inputCustomProperties", TInputObjectsSerializer<DataModel::Objects::IDynamicPropertyValue>(
                                                        m_InputObjects.GetCustomProperties())) &&
        written;

    if (m_FilterLocking && m_Filter != nullptr)
    {
        if (Serialization::ISerializable const* const state = m_Filter->GetInternalState())
        {
            Core::CAutoLock const lock(&m_FilterLock);
            written = stream.WriteObject("internalDSPState", *state) && written;
        }
    }

    written = stream.WriteObject("model", m_Model) && written;
    // Until the products create an editor there is no GUI state: its place stays empty.
    if (m_GUI != nullptr)
        written = stream.WriteObject(kGUIKey, *m_GUI) && written;
    else
        written = stream.WriteObject(kGUIKey, CEmptyObjectSerializer()) && written;
    return written;
}

bool CAudioPluginInternalsBase::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    CStateLoadScope const load(*this);
    std::fill(m_LastMIDIOutputValues.begin(), m_LastMIDIOutputValues.end(), -1);
    if (m_GUI != nullptr)
        m_GUI->BeginStateLoad();
    m_Model.SetEnabled(false);

    bool const incremental = stream.IsIncremental();
    std::int32_t version = 0;
    stream.ReadInt("version", version);

    {
        char* name = nullptr;
        if (stream.ReadString("progName", name))
            m_Presets.TakeCurrentName(name != nullptr ? name : Core::CCharString("").Duplicate());
        else if (!incremental)
            m_Presets.SetCurrentName("Default");
    }
    m_Presets.NotifyChanged();

    ReadMIDISettings(stream, "MIDIInputDefault", "MIDIInputSettings", m_UseDefaultMIDIInput,
                     m_MIDIController.GetInputSettings(), &IAudioPluginDefaultSettings::GetInputCCSettings,
                     GetDefaultSettings());
    ReadMIDISettings(stream, "MIDIOutputDefault", "MIDIOutputSettings", m_UseDefaultMIDIOutput,
                     m_MIDIController.GetOutputSettings(), &IAudioPluginDefaultSettings::GetOutputCCSettings,
                     GetDefaultSettings());

    if (m_Connections.inputParams != nullptr)
    {
        CInputParamsDeSerializer params(*m_Connections.inputParams);
        ReadOrReset(stream, kInputParamsKey, params);
    }

    if (version > 2 || incremental)
    {
        CInputStringsDeSerializer strings(m_InputObjects.GetStrings());
        ReadOrReset(stream, "inputStrings", strings);
        TInputObjectsDeSerializer<Math::IFunction> curves(m_InputObjects.GetCurves(), nullptr);
        ReadOrReset(stream, "inputCurves", curves);
        TInputObjectsDeSerializer<Math::IBinaryFunction> surfaces(m_InputObjects.GetSurfaces(), nullptr);
        ReadOrReset(stream, "inputSurfaces", surfaces);
        DSP::CAudioSetup const setup{m_SampleRate.GetValue(),
                                     static_cast<std::int32_t>(std::lround(m_MaxBlockSize.GetValue())),
                                     m_InputChannelCount.GetValue(), m_OutputChannelCount.GetValue()};
        CCustomPropertyValuePostCreateCallback callback(&m_Model, &setup);
        TInputObjectsDeSerializer<DataModel::Objects::IDynamicPropertyValue> customProperties(
            m_InputObjects.GetCustomProperties(), &callback);
        ReadOrReset(stream, "inputCustomProperties", customProperties);
    }
    else
        ResetInputObjectsToDefaults();

    bool filterStateRead = false;
    if (m_FilterLocking && m_Filter != nullptr && (version > 3 || incremental))
    {
        if (Serialization::ISerializable* const state = m_Filter->GetInternalState())
        {
            Core::CAutoLock const lock(&m_FilterLock);
            filterStateRead = stream.ReadObject("internalDSPState", *state);
        }
    }

    ReadOrReset(stream, "model", m_Model);
    // Without an editor there is no GUI to tell or to restore.
    if (m_GUI != nullptr)
        ReadOrReset(stream, kGUIKey, *m_GUI);

    m_Model.SetEnabled(true);
    if (m_GUI != nullptr)
        m_GUI->EndStateLoad();
    if (filterStateRead && m_ConnectionListener != nullptr)
        m_ConnectionListener->OnNotify();
    return true;
}

bool CAudioPluginInternalsBase::SaveState(Serialization::IWriteDataStream& stream) const
{
    return !m_Options.IsStateSavingEnabled() || SerializeTo(stream);
}

bool CAudioPluginInternalsBase::LoadState(Serialization::IReadDataStream const& stream)
{
    bool const loaded = DeSerializeFrom(stream);
    // Once the load let the state lock go: the restart takes the history lock, which comes
    // before it, and writes the state at once while the editor is on this thread.
    if (m_GUI != nullptr)
        m_GUI->RestartHistory();
    return loaded;
}
}
