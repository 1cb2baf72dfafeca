#pragma once

namespace Vela::System
{
// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents), where the
// plug-in keeps its user presets. folder is set to null first, then to a new[] text
// that the caller frees with delete[]; it stays null when the user has no home.
// The folder may not exist yet.
// Thread: any.
void GetUserDocumentsFolder(char*& folder);
// The user's preferences folder ($XDG_CONFIG_HOME, else ~/.config), where the
// plug-in keeps its settings; set as GetUserDocumentsFolder sets its folder.
// Thread: any.
void GetUserPreferencesFolder(char*& folder);
}
