#pragma once

#include "Vela/GUI/MacOSX/CMenuBase.h"

namespace Vela::GUI
{
// A menu whose chosen item runs its action: sub-menus and menus of actions.
// Thread: GUI.
class CMenu : public CMenuBase
{
public:
    explicit CMenu(char const* title);

    void OnItemSelected(int index) override;
};
}
