// The engine's presets on disk: the factory and user preset folders, the default preset and the
// preset files that hold the plug-in state document.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/CFilePath.h"

#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kPresetRoot[] = "Preset";
constexpr char kDefaultPresetFile[] = "Default.preset";

// The default preset file in the user presets folder; false when that folder is unknown, so
// that nothing is ever read, written or removed relative to the host's working folder.
bool GetDefaultPresetPath(IAudioPluginDataPath const& paths, System::CFilePath& path)
{
    char const* const folder = paths.GetUserPresetsPath();
    if (folder == nullptr || folder[0] == '\0')
        return false;
    path = System::CFilePath(folder);
    path.Append(kDefaultPresetFile);
    return true;
}

// The file's document into the object; false when the file cannot be read or parsed, or holds
// nothing of the plug-in state.
bool ReadPresetFile(char const* path, Serialization::CXmlDataObject& document)
{
    if (path == nullptr || path[0] == '\0' || !document.LoadFromFile(path))
        return false;
    // Any root tag is taken, but a document that holds nothing of the plug-in state is some
    // other XML file: reading it would reset everything to its default.
    return HoldsPluginStateKeys(document);
}
}

void CAudioPluginInternalsBase::SetUpFactoryPresets()
{
    if (m_Filter->GetFactoryPresets().GetCount() > 0)
        m_Presets.UseBuiltInPresets(std::make_unique<CAudioPluginLegacyPresets>(this));
    else
        m_Presets.ScanFactoryPresets(m_StaticSettings->GetDataPaths().GetFactoryPresetsPath());
}

void CAudioPluginInternalsBase::RefreshPresets()
{
    m_Presets.Refresh(m_StaticSettings->GetDataPaths().GetUserPresetsPath());
}

void CAudioPluginInternalsBase::CatchUpFileCommands()
{
    m_FileJobs.CatchUp();
}

bool CAudioPluginInternalsBase::SavePresetToFile(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    Core::CCharString previousName;
    Serialization::CXmlDataObject document(kPresetRoot);
    bool const saved = WritePresetDocument(path, previousName, document) && document.SaveToFile(path);
    EndPresetSave(saved, previousName);
    return saved;
}

void CAudioPluginInternalsBase::SavePresetToFile(char const* path, System::IThreadInvoker& replyTo, CFileDone done)
{
    if (path == nullptr || path[0] == '\0')
    {
        m_FileJobs.Fail(replyTo, {{}, std::move(done)});
        return;
    }
    Core::CCharString previousName;
    Serialization::CXmlDataObject document(kPresetRoot);
    std::string text;
    bool const printed = WritePresetDocument(path, previousName, document) && document.PrintFileText(text);
    System::CFileJobs::CEnd end{[this, previousName](bool saved) { EndPresetSave(saved, previousName); },
                                std::move(done)};
    if (printed)
        m_FileJobs.Write(path, std::move(text), replyTo, std::move(end));
    else
        m_FileJobs.Fail(replyTo, std::move(end));
}

bool CAudioPluginInternalsBase::WritePresetDocument(char const* path, Core::CCharString& previousName,
                                                    Serialization::CXmlDataObject& document)
{
    // The file's "progName" must carry the new name, so it is set before the state is written;
    // no load comes between the two. The file is written once the lock is released.
    Core::CAutoLock const lock(&m_StateLock);
    previousName = m_Presets.ExchangeCurrentName(System::CFilePath(path).GetNameWithoutExtension());
    return !m_Options.IsStateSavingEnabled() || SerializeTo(document);
}

void CAudioPluginInternalsBase::EndPresetSave(bool saved, Core::CCharString const& previousName)
{
    if (!saved)
        m_Presets.SetCurrentName(previousName);
    RefreshPresets();
    m_Presets.NotifyChanged();
}

bool CAudioPluginInternalsBase::LoadPresetFromFile(char const* path)
{
    Serialization::CXmlDataObject document(kPresetRoot);
    if (!ReadPresetFile(path, document))
        return false;
    DeSerializeFrom(document);
    return true;
}

bool CAudioPluginInternalsBase::ApplyPresetFile(int index, char const* path)
{
    Serialization::CXmlDataObject document(kPresetRoot);
    if (!ReadPresetFile(path, document))
        return false;
    // The preset's name first, then the document's "progName" over it, each announced; a state
    // saved meanwhile has neither the new name nor any of the document.
    CStateLoadScope const load(*this);
    SetCurrentProgram(index);
    DeSerializeFrom(document);
    return true;
}

void CAudioPluginInternalsBase::SaveAsDefaultPreset(System::IThreadInvoker& replyTo, CFileDone done)
{
    System::CFilePath path;
    if (GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
        SavePresetToFile(path.GetString(), replyTo, std::move(done));
    else
        m_FileJobs.Fail(replyTo, {{}, std::move(done)});
}

void CAudioPluginInternalsBase::ResetDefaultPreset(System::IThreadInvoker& replyTo, CFileDone done)
{
    System::CFilePath path;
    if (!GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
    {
        m_FileJobs.Fail(replyTo, {{}, std::move(done)});
        return;
    }
    m_FileJobs.Remove(path.GetString(), replyTo, {[this](bool) { RefreshPresets(); }, std::move(done)});
}
}
