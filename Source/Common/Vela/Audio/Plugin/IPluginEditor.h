#pragma once

#include "Vela/Graphics/IConst2DSize.h"

namespace Vela::Audio::Plugin
{
// The own editor of a hosted plug-in: opened inside a native parent view of ours, closed,
// and kept alive with regular idle calls. Its size follows the plug-in's editor and the
// size-changed event tells the window that shows it.
// Thread: GUI.
class IPluginEditor : public virtual Graphics::IConst2DSize
{
public:
    // parentView: the native view the editor draws into (an X11 window id on Linux).
    // False when the editor is already open.
    virtual bool Open(void* parentView) = 0;
    virtual void Close() = 0;
    virtual void Idle() = 0;
};
}
