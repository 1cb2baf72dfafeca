// The engine's presets on disk: the factory and user preset folders, the default preset and the
// preset files that hold the plug-in state document.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/CFilePath.h"

#include <cstdio>
#include <memory>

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

bool CAudioPluginInternalsBase::SavePresetToFile(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    // The file's "progName" must carry the new name, so it is set before the state is written.
    Core::CCharString const previousName =
        m_Presets.ExchangeCurrentName(System::CFilePath(path).GetNameWithoutExtension());

    Serialization::CXmlDataObject document(kPresetRoot);
    bool saved = !m_Options.IsStateSavingEnabled() || SerializeTo(document);
    saved = saved && document.SaveToFile(path);
    if (!saved)
        m_Presets.SetCurrentName(previousName);

    RefreshPresets();
    m_Presets.NotifyChanged();
    return saved;
}

bool CAudioPluginInternalsBase::LoadPresetFromFile(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    Serialization::CXmlDataObject document(kPresetRoot);
    if (!document.LoadFromFile(path))
        return false;
    // Any root tag is taken, but a document that holds nothing of the plug-in state is some
    // other XML file: reading it would reset everything to its default.
    if (!HoldsPluginStateKeys(document))
        return false;
    DeSerializeFrom(document);
    return true;
}

bool CAudioPluginInternalsBase::SaveAsDefaultPreset()
{
    System::CFilePath path;
    if (!GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
        return false;
    return SavePresetToFile(path.GetString());
}

void CAudioPluginInternalsBase::ResetDefaultPreset()
{
    System::CFilePath path;
    if (!GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
        return;
    // A missing file is no error: there is simply no default preset afterwards either.
    std::remove(path.GetString());
    RefreshPresets();
}
}
