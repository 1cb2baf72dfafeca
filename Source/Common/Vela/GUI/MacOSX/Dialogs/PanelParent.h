#pragma once

#include "Platform/ObjC/Types.h"

namespace Vela::GUI::Dialogs
{
// A file or folder panel's parent for one run: the panel opens as a child of its editor's
// window, over it, and its session holds that editor alone. The dialogs hold the parent
// unretained, so it serves one run only.
// Thread: GUI.
// Makes panel a child of the window in parent, if any, and clears parent.
void AdoptPanel(Platform::ObjC::Object*& parent, Platform::ObjC::Object* panel);
// Takes panel out of the window it is a child of, once its run ended or failed to start.
void LeaveParent(Platform::ObjC::Object* panel);
}
