#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"

namespace Vela::GUI
{
class IObject;
}

namespace Vela::GUI::Dialogs
{
// Asks for a folder through an NSOpenPanel that chooses folders only. Callers make one on the
// stack for one run.
// Thread: GUI.
class CFolderSelectDialog
{
public:
    CFolderSelectDialog();
    virtual ~CFolderSelectDialog();
    CFolderSelectDialog(CFolderSelectDialog const&) = delete;
    CFolderSelectDialog& operator=(CFolderSelectDialog const&) = delete;

    // Normalised ("\" becomes "/", doubled separators collapse); null empties it.
    void SetFolder(char const* path);
    // Runs the dialog. True when the user confirmed, with path a new[] UTF-8 text that the
    // caller frees with delete[]; false when cancelled, path left as it was. The parent is not
    // used.
    bool Show(IObject* parent, char*& path);

private:
    Platform::ObjC::Object* m_Panel;
    Core::CCharString m_Folder;
};
}
