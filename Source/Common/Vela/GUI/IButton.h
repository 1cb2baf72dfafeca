#pragma once

#include "Vela/GUI/IWidget.h"

namespace Vela::GUI
{
// A push button: the default-button manager of its window moves the default role (the button
// that Return presses) between the window's buttons through it.
// Thread: GUI.
class IButton : public virtual IWidget
{
public:
    // True makes the button its window's default button; false gives the role up when the
    // button holds it.
    virtual void SetDefault(bool isDefault) = 0;
    // Clicks the button as the user would.
    virtual void Click() = 0;
};
}
