#pragma once

#include "Vela/GUI/IChildCreate.h"
#include "Vela/GUI/IWindow.h"

namespace Vela::GUI
{
// A window whose native window is created on demand over a light widget, a widget or another
// window.
// Thread: GUI.
class ICreatableWindow : public virtual IWindow, public IChildCreate
{
};
}
