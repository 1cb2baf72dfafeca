#pragma once

#include "Vela/Audio/Plugin/CPresetResult.h"
#include "Vela/Audio/Plugin/IPreset.h"
#include "Vela/Core/Containers/IFolder.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/System/IThreadInvoker.h"

#include <functional>

namespace Vela::Audio::Plugin
{
// The plug-in's presets as the GUI reaches them: the factory and user lists with their
// folder trees (whose items are positions in the list the tree belongs to), the current
// preset, stepping, and preset files. Preset indices count the factory presets first, then
// the user presets.
class IPresetsManager
{
public:
    virtual Vela::Containers::IVector<IPreset>& GetFactoryPresets() = 0;
    virtual Vela::Containers::IFolder<int> const& GetFactoryPresetsFolder() const = 0;
    virtual Vela::Containers::IVector<IPreset>& GetUserPresets() = 0;
    virtual Vela::Containers::IFolder<int> const& GetUserPresetsFolder() const = 0;
    // Rebuilds the user list and tree and finds the default preset again; earlier pointers
    // into the user list become invalid.
    virtual void RefreshPresets() = 0;
    // A new[] copy of the current preset's name, never null; the caller frees it.
    virtual char* GetCurrentPresetName() const = 0;
    // Both wrap over the factory presets and then the user presets. A failure when the preset
    // stepped to failed to load: the current preset and the state stay as they were, and the
    // next step goes on from the preset that failed.
    virtual CPresetResult SelectPreviousPreset() = 0;
    virtual CPresetResult SelectNextPreset() = 0;
    // Thread-safe; notified on the thread that changed the current preset.
    virtual Vela::Core::IEventProvider& GetPresetChangedEvents() = 0;
    // A save writes nothing that its load would refuse (a document past the size that a load
    // reads), and says so.
    virtual CPresetResult SavePresetToFile(char const* path) = 0;
    virtual CPresetResult LoadPresetFromFile(char const* path) = 0;
    // Applies the default preset, or every input's default when there is none or it does not
    // load; one that does not load is told on the standard error stream, and its file stays as
    // it is. Always true.
    virtual bool LoadDefaultSettings() = 0;

    // What a preset file command of the editor hands on once its file work is done: whether
    // it succeeded, and why not.
    using CFileDone = std::function<void(CPresetResult const& result)>;
    // The editor's preset file commands, which leave the disk's waits to the engine's file
    // worker: a save takes the file's name as the current name and writes the state at once,
    // then the file is replaced (or removed) on the worker, in the order the commands came;
    // then, on replyTo's thread, the engine's end: a failed save gives the current name back,
    // the lists are scanned again and the preset-changed event fires (a save); and then done
    // (may be empty) gets the result. When replyTo drops the end (the editor closed), the
    // engine's end still runs, once and in its turn, on the file worker, and done does not.
    // Nothing runs once the engine shut down.
    // Thread: GUI (replyTo's), without the editor lock. Takes the presets lock.
    virtual void SavePresetToFile(char const* path, Vela::System::IThreadInvoker& replyTo, CFileDone done) = 0;
    // "Default.preset" in the user presets folder; a failure without that folder.
    virtual void SaveAsDefaultPreset(Vela::System::IThreadInvoker& replyTo, CFileDone done) = 0;
    // Removes "Default.preset" from the user presets folder; a missing file is no failure. The
    // current preset named "Default" after the default preset it named went is renamed
    // "Untitled": no file holds it any more.
    virtual void ResetDefaultPreset(Vela::System::IThreadInvoker& replyTo, CFileDone done) = 0;
    // Runs now, on the calling thread, the engine's ends of the file commands that an editor
    // which closed left to the file worker and that have not run yet. An editor calls it before
    // it reads the lists: while it is open its own thread runs every end, so that nothing else
    // scans the lists under it.
    // Thread: GUI. Takes the file jobs' ends lock, then the presets lock.
    virtual void CatchUpFileCommands() = 0;
    virtual ~IPresetsManager() = default;
};
}
