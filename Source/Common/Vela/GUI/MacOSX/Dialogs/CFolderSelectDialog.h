#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"

#include <functional>

namespace Vela::GUI
{
class IObject;
}

namespace Vela::GUI::Dialogs
{
// Asks for a folder through an NSOpenPanel that chooses folders only. Callers make one for one
// run: on the stack for Show, kept until its end for Begin.
// Thread: GUI (Show blocks in the panel's modal run, Begin returns at once).
class CFolderSelectDialog
{
public:
    CFolderSelectDialog();
    // Ends Begin's panel, dropping its onEnded.
    virtual ~CFolderSelectDialog();
    CFolderSelectDialog(CFolderSelectDialog const&) = delete;
    CFolderSelectDialog& operator=(CFolderSelectDialog const&) = delete;

    // Normalised ("\" becomes "/", doubled separators collapse); null empties it.
    void SetFolder(char const* path);
    // The window that the next Begin's panel opens over and belongs to while it runs, as
    // CFileDialog::SetParentWindow's.
    void SetParentWindow(Platform::ObjC::Object* window);
    // Runs the dialog. True when the user confirmed, with path a new[] UTF-8 text that the
    // caller frees with delete[]; false when cancelled, path left as it was. The parent is not
    // used.
    bool Show(IObject* parent, char*& path);
    // The form of Show for code inside the host's calls (Platform::Cocoa::BeginFilePanel): the
    // panel opens and the call returns at once; onEnded gets the chosen folder, empty when
    // cancelled, once the panel closed, at a later run-loop pass, or inside End. False, nothing
    // run, while the panel runs and where no panel can open (no display). The dialog may be
    // deleted inside onEnded; deleted before, it ends its panel and drops onEnded.
    bool Begin(std::function<void(Core::CCharString const& path)> onEnded);
    // Ends the panel of Begin inside the call as its Cancel does. Nothing without one.
    void End();

private:
    // Folders only, at the set folder; nil or a new NSString that the caller releases.
    Platform::ObjC::Object* PrepareRun();

    Platform::ObjC::Object* m_Panel;
    Platform::ObjC::Object* m_ParentWindow = nullptr;
    // While Begin's panel runs: what runs at its end.
    bool m_Running = false;
    std::function<void(Core::CCharString const& path)> m_OnEnded;
    Core::CCharString m_Folder;
};
}
