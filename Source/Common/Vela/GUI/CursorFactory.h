#pragma once

#include "Vela/GUI/CCursor.h"

#include <memory>

// The factory of mouse cursors: the system's by kind, and cursors from files.
// Thread: GUI.
namespace Vela::GUI
{
// A cursor over the system cursor of the kind (0 "normal" ... 13 "open_hand"; the arrow for
// the kinds without one); null when the system gives none.
std::unique_ptr<CCursor> CreateSystemCursor(int kind);
// A cursor from the file; null when none can be made of it, as always here: callers keep their
// default cursor.
std::unique_ptr<CCursor> LoadCursorFromFile(char const* path);
}
