#pragma once

namespace Vela::System
{
// Hands a web address (http or https) or an existing file or folder, given by its absolute
// path, to the desktop's opener (xdg-open), as one argument and without a shell; returns at
// once. Any other text (other schemes, relative paths, missing files) runs nothing. True when
// the opener was started; its own success is not known then.
// Thread: any; takes the platform reaper's lock.
bool OpenURL(char const* text);
}
