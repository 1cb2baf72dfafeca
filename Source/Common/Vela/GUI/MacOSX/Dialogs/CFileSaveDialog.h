#pragma once

#include "Vela/GUI/MacOSX/Dialogs/CFileDialog.h"

namespace Vela::GUI::Dialogs
{
// Asks for a file name to write through an NSSavePanel, which asks before replacing a file.
// Thread: GUI.
class CFileSaveDialog : public CFileDialog
{
public:
    CFileSaveDialog();

protected:
    bool RunModal() override;
};
}
