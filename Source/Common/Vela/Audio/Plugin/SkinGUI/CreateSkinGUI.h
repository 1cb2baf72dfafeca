#pragma once

namespace Vela::Audio::Plugin
{
class IPluginGUI;

// A new skin editor for one effect instance, owned by the caller. A product unit's GUI factory
// calls it without reaching the editor's own headers.
// Thread: host.
IPluginGUI* CreateSkinGUI();
}
