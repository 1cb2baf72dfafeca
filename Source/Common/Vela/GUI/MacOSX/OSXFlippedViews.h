#pragma once

#include "Platform/ObjC/Types.h"

namespace Vela::GUI::OSXGUIUtils
{
// The run-time subclass of the view class whose isFlipped answers YES, so that its
// coordinates grow downwards from the top left as the framework's do. Built on first use,
// one per image and view class, named prefix + "OSXGUIUtils_Flipped" + "_" + the class's
// name; null for no class and when the class cannot be built.
// Thread: GUI.
Platform::ObjC::Class* GetFlippedViewClass(Platform::ObjC::Class* viewClass);
}
