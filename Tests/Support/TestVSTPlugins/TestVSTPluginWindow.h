#pragma once

// The window that a test plug-in's editor puts into its host's parent view: one build makes
// none, the X11 editor's build maps a window of its own display connection there, as Linux
// plug-ins do.
namespace Vela::Testing::TestVSTWindow
{
// The editor's window inside the parent view (an X window id), width by height, mapped and
// known to the server when it returns; null when none is made.
void* Open(void* parentView, int width, int height);
// Destroys the window and its connection; nothing for null.
void Close(void* window);
}
