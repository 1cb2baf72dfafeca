#pragma once

#include "Vela/Audio/Plugin/CPresetResult.h"
#include "Vela/Audio/Plugin/IPreset.h"
#include "Vela/Audio/Plugin/PresetFolderScan.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/IFolder.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CMTEventProvider.h"

#include <memory>

namespace Vela::Audio::Plugin
{
class IPresetOwner;

// The plug-in engine's presets: the factory and user lists with their folder trees, the
// default preset, the current preset's name and index under the presets lock, and the event
// that announces a change of the current preset. Owned by the engine, which is the owner the
// presets call back when they are applied.
// The presets lock's rank among the plug-in's locks: Source/LOCKS.md. Nothing is called while
// it is held: a selected preset is applied after it is released, since applying one loads the
// engine's and the GUI's state, which takes their locks.
// The user list may be scanned again on the file worker meanwhile (the end of a save whose
// editor closed), so a user preset is applied from a copy taken under the lock; the factory
// list never changes.
class CPluginPresets
{
public:
    // Thread: host, while the engine is built. The owner is not owned and must outlive the
    // presets; every preset file of both lists calls it back.
    explicit CPluginPresets(IPresetOwner& owner);
    CPluginPresets(CPluginPresets const&) = delete;
    CPluginPresets& operator=(CPluginPresets const&) = delete;
    ~CPluginPresets();

    // Thread: host, once, while the engine is built; before any other call. The filter's
    // built-in presets (not empty) become the factory list, numbered 0 to n - 1 in the tree.
    void UseBuiltInPresets(std::unique_ptr<Vela::Containers::IVector<IPreset>> presets);
    // Thread: host, once, while the engine is built, instead of UseBuiltInPresets. The preset
    // files under folder (null or missing: none) become the factory list.
    void ScanFactoryPresets(char const* folder);

    // Thread: host or GUI; the user lists change only in Refresh. The file worker scans them only
    // for an editor that closed (an open editor's thread runs every end), and an editor that
    // opens again catches those scans up before it reads the lists
    // (IPresetsManager::CatchUpFileCommands).
    Vela::Containers::IVector<IPreset>& GetFactoryPresets();
    Vela::Containers::IFolder<int> const& GetFactoryPresetsFolder() const;
    Vela::Containers::IVector<IPreset>& GetUserPresets();
    Vela::Containers::IFolder<int> const& GetUserPresetsFolder() const;

    // Thread: host, GUI or the file worker. Takes the presets lock. Rebuilds the user list and
    // tree from the preset files under folder (null or missing: none), numbered after the
    // factory presets, and finds the default preset again: a user preset, else a factory
    // preset, named "Default" directly in its tree's root.
    void Refresh(char const* folder);
    // Thread: any. Takes the presets lock. Whether the last Refresh found the default preset
    // among the user presets.
    bool HasUserDefault() const;
    // What became of the default preset: none was found, it loaded, or it failed to load (the
    // state as it was).
    enum class EDefaultPreset
    {
        None,
        Loaded,
        Failed
    };
    // Thread: host or GUI. Takes the presets lock to find the default preset and applies it once
    // the lock is released. When it fails, failed names it: its file for a user preset, else its
    // name.
    EDefaultPreset ApplyDefaultPreset(Vela::Core::CCharString& failed);

    // Thread: any. Take the presets lock. A new[] copy of the current name, never null.
    char* GetCurrentName() const;
    int GetCurrentIndex() const;
    // Thread: host or GUI. Take the presets lock and do not announce; SetCurrentName copies
    // name, TakeCurrentName adopts the new[] buffer.
    void SetCurrentName(Vela::Core::CCharString const& name);
    void TakeCurrentName(char* name);
    // Thread: host or GUI. Takes the presets lock. Adopts the new[] buffer as the current name
    // and gives back the one it had.
    Vela::Core::CCharString ExchangeCurrentName(char* name);
    // Thread: host, GUI or the file worker. Takes the presets lock and does not announce. The
    // current name becomes to when it is from; true when it did.
    bool RenameCurrent(char const* from, char const* to);

    // Thread: host or GUI. Take the presets lock to step the current index, and apply the
    // preset it then numbers (see ApplyIndex) once it is released. A failure when that preset
    // failed to load; the index stays on it, so that the next step goes past it.
    CPresetResult SelectPrevious();
    CPresetResult SelectNext();
    // Thread: host or GUI. Takes the presets lock. Stores the index and takes the name of the
    // preset it numbers (factory presets first, then user presets); an index that numbers
    // none, negative included, keeps the name. Announces the change in every case, after
    // releasing the presets lock.
    void SetCurrentProgram(int index);
    // Thread: host or GUI. Takes the presets lock to bring the current index into the range
    // of both lists (wrapping: past the end gives 0, below 0 the last preset), then applies the
    // preset it numbers without the lock; with no presets at all the index is 0 and nothing is
    // applied. A failure when that preset failed to load.
    CPresetResult ApplyIndex();

    // Thread: any. Announced on the thread that changed the current preset, with no presets
    // lock held.
    Vela::Core::IEventProvider& GetChangedEvents();
    // Thread: host, GUI or the file worker (a save's end that its editor left). Takes no lock.
    void NotifyChanged();

private:
    // Moves the current index by the offset and applies the preset it then numbers, outside
    // the presets lock; false when that preset failed to load.
    CPresetResult Step(int offset);
    // The current index wrapped into both lists; the preset it numbers (see TakePreset). The
    // caller holds the presets lock.
    IPreset* WrapCurrentIndex(CXMLPresetFile& userCopy);
    // The preset that the index numbers, null for none; a user preset is copied into userCopy
    // and that copy given. The caller holds the presets lock.
    IPreset* TakePreset(int index, CXMLPresetFile& userCopy);

    IPresetOwner& m_Owner;
    std::unique_ptr<Vela::Containers::IVector<IPreset>> m_FactoryPresets;
    CPresetsFolder m_FactoryPresetsFolder;
    CPresetFiles m_UserPresets;
    CPresetsFolder m_UserPresetsFolder;
    // The default preset's index, -1 for none.
    int m_DefaultIndex;
    Vela::Core::CCharString m_CurrentName;
    int m_CurrentIndex;
    mutable Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::Presets};
    Vela::System::CMTEventProvider m_Changed;
};
}
