// The engine's presets on disk: the factory and user preset folders, the default preset and the
// preset files that hold the plug-in state document.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Platform/System/FileStatus.h"
#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kPresetRoot[] = "Preset";
constexpr char kDefaultPresetFile[] = "Default.preset";

// A preset of this plug-in holds a few kilobytes (its values, its MIDI settings, its skin's
// saved values); a bigger file in the presets folder is some other file, and reading it whole
// would hold the GUI thread (60 MB: a third of a second) only to refuse it.
constexpr std::uint64_t kMostPresetBytes = 1024U * 1024U;

// Why the last preset file load or save told on this thread failed. Each thread has its own: the
// editor asks right after its own load, or in a save's end that its thread runs, whatever the
// host's thread loads meanwhile. Plain bytes, as every thread-local of a library that hosts
// unload: one with a destructor would keep the library loaded while the thread lives. A path
// (at most 4096 bytes on Linux) and its sentence fit.
thread_local char t_FileProblem[4096 + 256] = {};

void TellFileProblem(std::string const& problem)
{
    std::snprintf(t_FileProblem, sizeof t_FileProblem, "%s", problem.c_str());
}

// Why the file at the path could not be written, as far as its place tells: a folder in the
// way or no folder to hold it; empty otherwise.
std::string DescribeUnwritable(char const* path)
{
    if (System::IsFolder(path))
        return std::string("\"") + path + "\" is a folder.";
    Core::CCharString const folder(System::CFilePath(path).GetFolder(), true);
    if (folder.GetLength() > 0 && !System::IsFolder(folder))
        return std::string("The folder \"") + folder.GetString() + "\" does not exist.";
    return {};
}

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
// nothing of the plug-in state. A file past the bound, or a folder, is refused before it is
// read, and the reason told (t_FileProblem).
bool ReadPresetFile(char const* path, Serialization::CXmlDataObject& document)
{
    TellFileProblem({});
    if (path == nullptr || path[0] == '\0')
        return false;
    Platform::System::FileStatus status;
    if (Platform::System::ReadFileStatus(path, status))
    {
        if (status.kind == Platform::System::EFileKind::Folder)
            TellFileProblem("It is a folder.");
        else if (status.kind == Platform::System::EFileKind::File && status.size > kMostPresetBytes)
            // A no-break space: a box's lines break at spaces, and "1" alone ended one.
            TellFileProblem("The file is larger than 1\xC2\xA0MB, which no preset is.");
        if (t_FileProblem[0] != '\0')
            return false;
    }
    if (!document.LoadFromFile(path))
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
    // The end's own part runs first, on the thread that then runs done: the reason is there for it.
    System::CFileJobs::CEnd end{[this, previousName, target = std::string(path)](bool saved)
                                {
                                    TellFileProblem(saved ? std::string() : DescribeUnwritable(target.c_str()));
                                    EndPresetSave(saved, previousName);
                                },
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
    // While the user's default preset file is listed, the name "Default" stands for it (it
    // shadows a factory one); once it went, a current preset of that name is held by no file.
    // Asked in the end: a save as default asked just before ends (and is listed) first.
    m_FileJobs.Remove(path.GetString(), replyTo,
                      {[this](bool removed)
                       {
                           bool const userDefault = m_Presets.HasUserDefault();
                           RefreshPresets();
                           if (userDefault && removed && !m_Presets.HasUserDefault() &&
                               m_Presets.RenameCurrent("Default", "Untitled"))
                               m_Presets.NotifyChanged();
                       },
                       std::move(done)});
}

Core::CCharString CAudioPluginInternalsBase::GetFileProblem() const
{
    return Core::CCharString(t_FileProblem);
}
}
