#pragma once

#include "Platform/VST2/AEffect.h"

#include <string>

namespace VSTTestHost
{
// A plug-in library loaded through the platform layer, and its entry: VSTPluginMain, or the older name
// "main" that many Linux plug-ins still export alone. Unloaded when destroyed.
// Thread: host.
class CPluginModule
{
public:
    CPluginModule();
    CPluginModule(CPluginModule const&) = delete;
    CPluginModule& operator=(CPluginModule const&) = delete;
    ~CPluginModule();

    // False with a message when the library cannot be loaded or has no entry.
    bool Load(std::string const& path, std::string& error);
    void Unload();
    Platform::VST2::VSTPluginMainProc GetEntry() const;

private:
    void* m_Handle;
    Platform::VST2::VSTPluginMainProc m_Entry;
};
}
