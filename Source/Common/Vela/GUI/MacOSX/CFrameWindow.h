#pragma once

#include "Vela/GUI/MacOSX/CWindow.h"

namespace Vela::GUI
{
// A titled, closable window: the base of the hosted plug-in's editor window.
// Thread: GUI.
class CFrameWindow : public CWindow
{
protected:
    bool DoCreateInNativeParent(Platform::ObjC::Object* owner) override { return CreateFrameWindow(owner); }
};
}
