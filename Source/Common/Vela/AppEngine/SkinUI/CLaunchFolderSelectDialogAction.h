#pragma once

#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/CBaseCustomActionFactory.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/Dialogs/CFolderSelectDialog.h"

#include <memory>

namespace Vela::AppEngine
{
// The skin action "DisplayFolderSelectDialog": asks for a folder, starting at the one a
// writable string holds, and puts the chosen folder into that string. Its model action owns
// it; the string belongs to the skin model.
// Thread: as ICustomAction.
class CLaunchFolderSelectDialogAction : public CBaseCustomAction
{
public:
    // Reads "file_path_string_id".
    explicit CLaunchFolderSelectDialogAction(Containers::IConstNamedAttributes const& attributes);

    // True without a string identifier; otherwise whether it names a writable string (the
    // failure reported).
    bool Link(IAppModelConnect& connection) override;
    // Also closes an open dialog as cancelled.
    void Unlink() override;
    // Opens the dialog and returns at once; nothing while it is open. When it closes, a
    // confirmed folder is set on the string, without an edit gesture; without a string the
    // choice is dropped. The action's end closes it as cancelled.
    // Thread: GUI.
    void Execute() override;

private:
    ModelObjects::CString* m_Target = nullptr;
    Core::CCharString m_TargetId;
    // While it is open.
    std::unique_ptr<GUI::Dialogs::CFolderSelectDialog> m_Dialog;
};

// Makes a CLaunchFolderSelectDialogAction from the attributes of every element.
// Thread: the one that loads the skin.
class CLaunchFolderSelectDialogActionFactory : public CBaseCustomActionFactory
{
public:
    std::unique_ptr<ICustomAction> CreateAction(Containers::IConstNamedAttributes const& attributes) const override;
};
}
