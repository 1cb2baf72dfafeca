#pragma once

#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/CBaseCustomActionFactory.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Core/CCharString.h"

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
    void Unlink() override;
    // Shows the dialog and waits for it. A confirmed folder is set on the string, without an
    // edit gesture; without a string the choice is dropped.
    // Thread: GUI.
    void Execute() override;

private:
    ModelObjects::CString* m_Target = nullptr;
    Core::CCharString m_TargetId;
};

// Makes a CLaunchFolderSelectDialogAction from the attributes of every element.
// Thread: the one that loads the skin.
class CLaunchFolderSelectDialogActionFactory : public CBaseCustomActionFactory
{
public:
    std::unique_ptr<ICustomAction> CreateAction(Containers::IConstNamedAttributes const& attributes) const override;
};
}
