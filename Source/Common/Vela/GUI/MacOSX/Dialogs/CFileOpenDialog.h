#pragma once

#include "Vela/GUI/MacOSX/Dialogs/CFileDialog.h"

namespace Vela::GUI::Dialogs
{
// Asks for one existing file through an NSOpenPanel.
// Thread: GUI.
class CFileOpenDialog : public CFileDialog
{
public:
    CFileOpenDialog();

protected:
    bool RunModal() override;
};
}
