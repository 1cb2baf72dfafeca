#pragma once

#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

#include "CTemporaryHome.h"

#include <fstream>

namespace Vela::Testing
{
// The chorus's configuration in a temporary home, its global settings file already written
// with an output refresh rate of 20 (the default is another).
struct CTemporaryHomeConfig
{
    CTemporaryHomeConfig()
    {
        std::ofstream(m_Config.GetDataPaths().GetGlobalSettingsFilePath())
            << "<GlobalSettings version=\"3\" outputRefreshRate=\"20\"/>";
    }

    CTemporaryHome const m_Home;
    Vela::Audio::Plugin::CPackageInfo const m_Package{"Harrow Audio", "Harrow's Chorus 4", "Stereo"};
    Vela::Audio::Plugin::CAudioPluginConfig m_Config{&m_Package};
};
}
