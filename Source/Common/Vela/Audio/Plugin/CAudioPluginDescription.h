#pragma once

#include "Vela/Audio/Plugin/CPluginOptions.h"

namespace Vela::Audio::DSP
{
class IConstFilterProductInfo;
class IFilter;
}

namespace Vela::System
{
class IThreadInvoker;
}

namespace Vela::Audio::Plugin
{
class IPackageInfo;
class IPluginGUI;

// What the product unit tells the engine about the plug-in it makes. The host wrapper fills
// one per effect instance and hands it to the engine's constructor, which takes over the
// filter and the GUI.
struct CAudioPluginDescription
{
    // Owned by the engine from construction on; never null.
    Vela::Audio::DSP::IFilter* filter = nullptr;
    // Owned by the engine from construction on; null for a product without editor.
    IPluginGUI* gui = nullptr;
    // Refreshes per second of the output values when the global settings hold none.
    double defaultOutputRefreshRate = 50.0;
    // Not owned; null to use the filter's own description.
    Vela::Audio::DSP::IConstFilterProductInfo const* productInfo = nullptr;
    // Not owned; may be null.
    IPackageInfo const* packageInfo = nullptr;
    // The thread that writes and removes the preset files; not owned, it outlives the engine.
    // Null for the process's file worker.
    Vela::System::IThreadInvoker* fileWorker = nullptr;
    CPluginOptions options;
};
}
