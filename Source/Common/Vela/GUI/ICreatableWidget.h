#pragma once

#include "Vela/GUI/IChildCreate.h"
#include "Vela/GUI/IWidget.h"

namespace Vela::GUI
{
// A widget whose view is created on demand inside a container.
// Thread: GUI.
class ICreatableWidget : public virtual IWidget, public IChildCreate
{
};
}
