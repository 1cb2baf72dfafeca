// The engine's presets on disk: the factory and user preset folders, the default preset and the
// preset files that hold the plug-in state document.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Platform/System/FileContents.h"
#include "Platform/System/FileStatus.h"
#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/XmlMarkupCheck.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using Serialization::CXmlDataObject;

constexpr char kPresetRoot[] = "Preset";
constexpr char kDefaultPresetFile[] = "Default.preset";

// The first bytes of a file that tell whether it may be a preset: a document of ours begins,
// past a byte order mark and white space, with its declaration or its root element. A sample or
// a video is told by them without reading the rest (60 MB held the editor's thread a third of a
// second only to refuse them). White space tells nothing, however much of it a file holds.
constexpr std::size_t kPresetHeadBytes = 4096;

// A no-break space before "MB": a box's lines break at spaces, and "64" alone ended one.
char const* const kTooLargeToSave = "The preset would be larger than 64\xC2\xA0MB, which no preset file can be.";

char const* const kNoUserPresetsFolder = "There is no folder for the user's presets.";

static_assert(CXmlDataObject::kMaxDocumentSize == 64 * 1024 * 1024, "The message names the bound in MB.");

// Why the file at the path could not be written or removed, as far as its place tells: a folder
// in the way, something else in its folder's place or no folder to hold it; empty otherwise.
Core::CCharString DescribeFilePlace(char const* path)
{
    if (System::IsFolder(path))
        return (std::string("\"") + path + "\" is a folder.").c_str();
    std::string folder = Core::CCharString(System::CFilePath(path).GetFolder(), true).GetString();
    // Without its last '/', which would make a file in the folder's place read as missing.
    if (folder.size() > 1)
        folder.pop_back();
    if (folder.empty() || System::IsFolder(folder.c_str()))
        return {};
    if (System::FileExists(folder.c_str()))
        return ("\"" + folder + "\" is not a folder.").c_str();
    return ("The folder \"" + folder + "\" does not exist.").c_str();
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

// Whether the regular file of that size begins no XML document past its white space (nothing
// but white space, or something else); false when it may begin one, or when it cannot be opened
// (its load then fails).
bool BeginsNoDocument(char const* path, std::uint64_t size)
{
    Platform::System::CUniqueFile const file(Platform::System::OpenRegularFile(path));
    if (file == nullptr)
        return false;
    char block[kPresetHeadBytes];
    std::size_t read = std::fread(block, 1, sizeof block, file.get());
    std::uint64_t readInAll = read;
    Serialization::EDocumentStart start = Serialization::ReadDocumentStart(std::string_view(block, read));
    // Blocks of only white space are read past, each byte once and no further than the size,
    // which is within what a load reads, until one tells.
    while (start == Serialization::EDocumentStart::Nothing && read == sizeof block && readInAll < size)
    {
        read = std::fread(block, 1, sizeof block, file.get());
        readInAll += read;
        start = Serialization::ReadDocumentStartPastSpace(std::string_view(block, read));
    }
    return start != Serialization::EDocumentStart::Markup;
}

// Whether the file at the path is refused before it is read: a folder, a file past the bound
// that a load reads, one whose first bytes begin no XML document.
bool IsRefusedUnread(char const* path)
{
    Platform::System::FileStatus status;
    if (!Platform::System::ReadFileStatus(path, status))
        return false;
    if (status.kind == Platform::System::EFileKind::Folder)
        return true;
    if (status.kind != Platform::System::EFileKind::File)
        return false;
    return status.size > std::uint64_t(CXmlDataObject::kMaxDocumentSize) || BeginsNoDocument(path, status.size);
}

// The file's document into the object; true when it holds the plug-in state. A file refused
// unread is read no further than its first bytes.
bool ReadPresetFile(char const* path, CXmlDataObject& document)
{
    if (path == nullptr || path[0] == '\0' || IsRefusedUnread(path))
        return false;
    // Any root tag is taken, but a document that holds nothing of the plug-in state is some
    // other XML file: reading it would reset everything to its default.
    return document.LoadFromFile(path) && HoldsPluginStateKeys(document);
}

// The document as its file holds it, when ReadPresetFile would take that file back: a save
// never writes a preset that does not load.
CPresetResult PrintLoadableFile(CXmlDataObject const& document, std::string& text)
{
    if (!document.PrintFileText(text))
        return {};
    if (text.size() > std::size_t(CXmlDataObject::kMaxDocumentSize))
        return {false, kTooLargeToSave};
    if (!CXmlDataObject::IsLoadableFileText(text))
        return {false, "The preset holds text that its file could not load back."};
    return {true, {}};
}

// A file job's reply that hands the command's done (may be empty) the result: the job's, with
// the problem that describe finds for a failed one (may be empty: none).
System::CFileJobs::CDone ReplyTo(IPresetsManager::CFileDone done, std::function<Core::CCharString()> describe)
{
    if (!done)
        return {};
    return [done = std::move(done), describe = std::move(describe)](bool succeeded) {
        done({succeeded, succeeded || !describe ? Core::CCharString() : describe()});
    };
}

// The reply of a command that failed before its file work: the failure with its problem.
System::CFileJobs::CDone ReplyFailure(IPresetsManager::CFileDone done, Core::CCharString problem)
{
    if (!done)
        return {};
    return [done = std::move(done), problem = std::move(problem)](bool) { done({false, problem}); };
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

CPresetResult CAudioPluginInternalsBase::SavePresetToFile(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return {};
    Core::CCharString previousName;
    CXmlDataObject document(kPresetRoot);
    std::string text;
    CPresetResult result =
        WritePresetDocument(path, previousName, document) ? PrintLoadableFile(document, text) : CPresetResult{};
    if (result.succeeded && !Platform::System::WriteFileAtomically(path, text.data(), text.size()))
        result = {false, DescribeFilePlace(path)};
    EndPresetSave(result.succeeded, previousName);
    return result;
}

void CAudioPluginInternalsBase::SavePresetToFile(char const* path, System::IThreadInvoker& replyTo, CFileDone done)
{
    if (path == nullptr || path[0] == '\0')
    {
        m_FileJobs.Fail(replyTo, {{}, ReplyFailure(std::move(done), {})});
        return;
    }
    Core::CCharString previousName;
    CXmlDataObject document(kPresetRoot);
    std::string text;
    CPresetResult const printed =
        WritePresetDocument(path, previousName, document) ? PrintLoadableFile(document, text) : CPresetResult{};
    // The engine's part of the end runs first, on the thread that then runs the reply.
    System::CFileJobs::CDone own = [this, previousName](bool saved) { EndPresetSave(saved, previousName); };
    if (printed.succeeded)
        m_FileJobs.Write(path, std::move(text), replyTo,
                         {std::move(own), ReplyTo(std::move(done), [target = std::string(path)]
                                                  { return DescribeFilePlace(target.c_str()); })});
    else
        m_FileJobs.Fail(replyTo, {std::move(own), ReplyFailure(std::move(done), printed.problem)});
}

bool CAudioPluginInternalsBase::WritePresetDocument(char const* path, Core::CCharString& previousName,
                                                    CXmlDataObject& document)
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

CPresetResult CAudioPluginInternalsBase::LoadPresetFromFile(char const* path)
{
    CXmlDataObject document(kPresetRoot);
    bool const read = ReadPresetFile(path, document);
    if (read)
        DeSerializeFrom(document);
    return {read, {}};
}

CPresetResult CAudioPluginInternalsBase::ApplyPresetFile(int index, char const* path)
{
    CXmlDataObject document(kPresetRoot);
    if (!ReadPresetFile(path, document))
        return {};
    // The preset's name first, then the document's "progName" over it, each announced; a state
    // saved meanwhile has neither the new name nor any of the document.
    CStateLoadScope const load(*this);
    SetCurrentProgram(index);
    DeSerializeFrom(document);
    return {true, {}};
}

void CAudioPluginInternalsBase::SaveAsDefaultPreset(System::IThreadInvoker& replyTo, CFileDone done)
{
    System::CFilePath path;
    if (GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
        SavePresetToFile(path.GetString(), replyTo, std::move(done));
    else
        m_FileJobs.Fail(replyTo, {{}, ReplyFailure(std::move(done), kNoUserPresetsFolder)});
}

void CAudioPluginInternalsBase::ResetDefaultPreset(System::IThreadInvoker& replyTo, CFileDone done)
{
    System::CFilePath path;
    if (!GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
    {
        m_FileJobs.Fail(replyTo, {{}, ReplyFailure(std::move(done), kNoUserPresetsFolder)});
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
                       ReplyTo(std::move(done), [target = std::string(path.GetString())]
                               { return DescribeFilePlace(target.c_str()); })});
}
}
