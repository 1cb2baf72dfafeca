#pragma once

#include <functional>

namespace Vela::Audio::Plugin
{
// What the editor's parts ask of their editor for a box: one of the editor's boxes over the
// editor, an error's or an information's, headed and its window named with the title (null:
// the product's name); then runs once the user dismissed it while the editor of the connection
// is open. The box's handle, null when none opened.
// Thread: GUI, without the editor lock.
using COpenEditorBox = std::function<void const*(char const* message, char const* title, bool error, int connection,
                                                 std::function<void()> then)>;
}
