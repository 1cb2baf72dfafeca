/*
 * Holds a hosted plug-in as a property value that can be loaded, saved and restored. Saving
 * shortens the library path against the first plug-in folder that contains it and drops the
 * extension; restoring composes a full path again and loads only when path or id differ from those
 * held and MayLoadFromState agrees. Both directions use the same folder list, headed by the
 * preference's folder once ConnectPreferences has found one. The plug-in's own state is read last,
 * into whichever plug-in is held by then.
 */
#include "Vela/Audio/PluginHost/CVSTAudioPluginPropertyValue.h"

#include "Vela/Audio/PluginHost/VSTFolders.h"
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"
#include "Vela/Core/MTRefCountItem.h"
#include "Vela/Core/OwnedPtr.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <cstdio>
#include <vector>

namespace Vela::Audio::PluginHost
{
namespace
{
constexpr char kFolderPreference[] = "vst_plugins_path";
constexpr char kFolderPreference64[] = "vst_plugins_path_x64";

// The folders a plug-in path from a saved state may lead into, normalised: the preference's
// folder first, then the search list.
std::vector<Core::CCharString> GetPluginFolders(Core::CCharString const& preferenceFolder)
{
    // The order counts: SerializeTo shortens a path against the first folder that fits.
    std::vector<Core::CCharString> folders;
    if (preferenceFolder.GetLength() > 0)
        folders.push_back(preferenceFolder);
    for (Core::CCharString const& folder : GetVSTSearchFolders())
        folders.push_back(folder);
    return folders;
}

bool IsInside(char const* path, char const* folder)
{
    // Only the answer matters here; the shortened path is a local copy and is dropped.
    System::CFilePath relative(path);
    return relative.MakeRelativeTo(folder);
}

bool EndsWith(Core::CCharString const& text, char const* end)
{
    int const length = Core::CCharString::LengthOf(end);
    // The strict comparison refuses a text that is nothing but the ending: for ".vst", "a.vst"
    // passes with 5 characters against 4, ".vst" does not.
    return text.GetLength() > length && Core::CCharString::AreEqual(text.GetStringAt(text.GetLength() - length), end);
}
}

CVSTAudioPluginPropertyValue::CVSTAudioPluginPropertyValue(CVSTAudioPluginPropertyValue const& other)
    : CAudioPluginPropertyValue(other)
    , m_Path(other.m_Path)
    , m_PluginID(other.m_PluginID)
{
    // The source needs the lock, as its preference may be connected or disconnected meanwhile; the
    // object under construction is not yet shared.
    Core::CAutoLock const lock(&other.m_FolderLock);
    m_FolderPreference = other.m_FolderPreference;
}

bool CVSTAudioPluginPropertyValue::LoadPlugin(char const* path, std::int32_t pluginID)
{
    // The path is kept even when the load fails, whereas the id falls back to 0. A later restore
    // with a non-zero id therefore differs from what is held and tries again.
    m_Path = path;
    SetPlugin(nullptr);
    std::unique_ptr<VSTHost::CVSTPluginAdapter> plugin = VSTHost::LoadVSTPlugin(path, pluginID);
    if (plugin == nullptr)
    {
        m_PluginID = 0;
        return false;
    }
    // Taken from the loaded plug-in and not from the argument, so the saved id is the one the
    // plug-in reports.
    m_PluginID = plugin->GetUniqueID();
    SetPlugin(plugin.release());
    if (HasAudioSetup())
        InitializePlugin(true);
    return true;
}

DataModel::Objects::IDynamicPropertyValue* CVSTAudioPluginPropertyValue::Clone() const
{
    return new CVSTAudioPluginPropertyValue(*this);
}

char const* CVSTAudioPluginPropertyValue::GetClassGUID() const
{
    return Runtime::ClassGuid::CVSTAudioPluginPropertyValue;
}

void CVSTAudioPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory& factory)
{
    Core::CAutoLock const lock(&m_FolderLock);
    // A second call keeps the preference already held; only DisconnectPreferences makes room for
    // another.
    if (m_FolderPreference.Get() != nullptr)
        return;
    void* object = factory.CreateObject(kFolderPreference, Runtime::InterfaceGuid::TICaptureObjectString);
    if (object == nullptr)
        object = factory.CreateObject(kFolderPreference64, Runtime::InterfaceGuid::TICaptureObjectString);
    if (object == nullptr)
        return;
    using CWritableString = DataModel::TICaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
    // The untyped pointer is cast to the type it was requested as, and only then converted to
    // CStringObject, so that the compiler can adjust the address for the base class.
    CStringObject* const preference = static_cast<CWritableString*>(object);
    auto* const holder = new Core::MTRefCountItem<CStringObject*, Core::OwnedPtr<CStringObject>>(preference);
    // The member must take its reference before the local one is released, or the holder would go
    // with it.
    m_FolderPreference = holder;
    holder->Release();
}

void CVSTAudioPluginPropertyValue::DisconnectPreferences()
{
    Core::CAutoLock const lock(&m_FolderLock);
    m_FolderPreference = nullptr;
}

Core::CCharString CVSTAudioPluginPropertyValue::GetPreferenceFolder() const
{
    System::CFilePath folder;
    {
        // The lock covers just the copy of the preference's text; normalising works on the local
        // path. An empty result means no preference folder to the callers.
        Core::CAutoLock const lock(&m_FolderLock);
        if (m_FolderPreference.Get() == nullptr)
            return Core::CCharString();
        folder = System::CFilePath(m_FolderPreference.Get()->GetValue()->GetValue());
    }
    folder.Normalize();
    return Core::CCharString(folder.GetString());
}

bool CVSTAudioPluginPropertyValue::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    System::CFilePath relative(m_Path);
    // Stops at the first match, because a further call would work on a path already shortened.
    for (Core::CCharString const& folder : GetPluginFolders(GetPreferenceFolder()))
    {
        if (relative.MakeRelativeTo(folder))
            break;
    }
    // Folder and bare name are joined without the extension, which ComposeStoredPath appends
    // again. With the folder "/Plugins" and the extension "vst", "/Plugins/Synths/Lead.vst" is
    // stored as "Synths/Lead".
    System::CFilePath saved;
    saved.SetPath(relative.GetFolder());
    Core::CCharString name;
    name.Attach(relative.GetNameWithoutExtension());
    saved.Append(name);

    CPluginHolder* const plugin = GetPlugin();
    bool written = stream.WriteString("type", "vst");
    written = stream.WriteString("path", saved.GetString()) && written;
    written = stream.WriteInt("pluginID", m_PluginID) && written;
    written = stream.WriteBool("savedState", plugin != nullptr) && written;
    if (plugin != nullptr)
        written = stream.WriteObject("plugin", *plugin->GetValue()) && written;
    return written;
}

Core::CCharString CVSTAudioPluginPropertyValue::ComposeStoredPath(char const* storedPath) const
{
    Core::CCharString const preferenceFolder = GetPreferenceFolder();
    System::CFilePath path(storedPath);
    Core::CCharString library;
    // A relative path is tried in the preference's folder, then through the plug-in search; an
    // absolute one only gets its extension. The path must not be null.
    if (storedPath[0] != '/')
    {
        if (preferenceFolder.GetLength() > 0)
        {
            System::CFilePath candidate(storedPath);
            candidate.MakeAbsolute(preferenceFolder);
            Core::CCharString file(candidate.GetString());
            file.Append(".", true);
            file.Append(GetVSTFileExtension(), true);
            if (System::FileExists(file))
                return file;
        }
        library = FindVSTPlugin(storedPath);
        if (library.GetLength() > 0)
            return library;
        // Nothing was found, so this path may name no existing file; MayLoadFromState checks that
        // before a load.
        path.MakeAbsolute(preferenceFolder.GetLength() > 0 ? preferenceFolder : GetDefaultVSTFolder());
    }
    library = path.GetString();
    library.Append(".", true);
    library.Append(GetVSTFileExtension(), true);
    return library;
}

bool CVSTAudioPluginPropertyValue::MayLoadFromState(char const* path) const
{
    Core::CCharString extension(".");
    extension.Append(GetVSTFileExtension(), true);
    if (!EndsWith(Core::CCharString(path), extension) || !System::IsRegularFile(path))
        return false;
    for (Core::CCharString const& folder : GetPluginFolders(GetPreferenceFolder()))
    {
        if (IsInside(path, folder))
            return true;
    }
    return false;
}

void CVSTAudioPluginPropertyValue::ForgetPlugin(char const* path)
{
    // The path stays although nothing is loaded, so saving this value again still names the
    // library.
    m_Path = path;
    m_PluginID = 0;
    SetPlugin(nullptr);
}

bool CVSTAudioPluginPropertyValue::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    char* text = nullptr;
    if (stream.ReadString("type", text))
        delete[] text;
    text = nullptr;
    bool const pathRead = stream.ReadString("path", text);
    Core::CCharString storedPath;
    // The text read belongs to the caller, as the delete[] above shows; from here on storedPath
    // owns it.
    storedPath.Attach(text);
    std::int32_t pluginID = 0;
    bool const idRead = stream.ReadInt("pluginID", pluginID);

    // Without a stored path the held one stands: if only a new id is stored, the same library is
    // loaded again with that id.
    Core::CCharString library = m_Path;
    if (pathRead)
        library = storedPath.GetLength() > 0 ? ComposeStoredPath(storedPath) : Core::CCharString();
    // An unchanged path and id keep the running plug-in, and only its state is read below.
    if ((pathRead || idRead) && (library != m_Path || pluginID != m_PluginID))
    {
        // A state names its library by '.' and '..' as readily as by folder: they are
        // resolved before the path is judged, and the resolved path is what is kept.
        System::CFilePath resolved(library);
        bool const resolvable = resolved.ResolveDotComponents();
        if (library.GetLength() == 0)
        {
            ForgetPlugin("");
        }
        else if (!resolvable || !MayLoadFromState(resolved.GetString()))
        {
            ForgetPlugin(library);
            std::fprintf(stderr,
                         "Hosted plug-in \"%s\" not loaded: a saved state may only load a \".%s\" library "
                         "inside a VST folder\n",
                         library.GetString(), GetVSTFileExtension());
        }
        else
        {
            // A failed load needs no handling here: it leaves no plug-in, so the state below is
            // skipped.
            LoadPlugin(resolved.GetString(), pluginID);
        }
    }

    bool savedState = false;
    if (!stream.ReadBool("savedState", savedState))
        return stream.IsIncremental();
    // Fetched only now, since the steps above may have replaced or dropped the plug-in.
    CPluginHolder* const plugin = GetPlugin();
    if (savedState && plugin != nullptr)
        return stream.ReadObject("plugin", *plugin->GetValue()) && pathRead;
    // A stored state whose plug-in could not be loaded does not fail the read, provided the path
    // was there.
    return pathRead;
}

namespace
{
// Run while the library loads; the library is linked whole into every image that reads
// states, so a state naming the class reads in any instance.
[[maybe_unused]] bool const registeredAsValue =
    Runtime::RegisterClass<CVSTAudioPluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>(
        Runtime::ClassGuid::CVSTAudioPluginPropertyValue, Runtime::InterfaceGuid::IDynamicPropertyValue);
// The same class identifier is registered for a second interface, so the value can also be
// requested as IAudioPluginPropertyValue.
[[maybe_unused]] bool const registeredAsPluginValue =
    Runtime::RegisterClass<CVSTAudioPluginPropertyValue, IAudioPluginPropertyValue>(
        Runtime::ClassGuid::CVSTAudioPluginPropertyValue, Runtime::InterfaceGuid::IAudioPluginPropertyValue);
}
}
