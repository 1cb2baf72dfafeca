#pragma once

namespace Platform::System
{
// The user's documents folder as a new[] text: XDG_DOCUMENTS_DIR from user-dirs.dirs
// in the configuration folder, else $HOME/Documents; null without a home folder. A
// user-dirs.dirs that is no regular file of at most 64 KB (a FIFO, a device, a folder, a
// link loop) is ignored, without waiting, with one line on stderr.
// Thread: any (reads the environment and one small file).
char* NewUserDocumentsFolder();
// The user's configuration folder as a new[] text: $XDG_CONFIG_HOME when it is an
// absolute path, else $HOME/.config; null without a home folder.
// Thread: any.
char* NewUserConfigFolder();
}
