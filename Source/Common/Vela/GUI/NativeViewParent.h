#pragma once

#include "Platform/ObjC/Types.h"

namespace Vela::GUI
{
// Moves a view under a new parent view, keeping its position in the parent: through the
// widget's SetParent when both views belong to framework widgets, else natively, redrawing
// both. The editor moves its isolation view into a new host view this way.
// Thread: GUI.
void SetNativeViewParent(Platform::ObjC::Object* view, Platform::ObjC::Object* parent);
}
