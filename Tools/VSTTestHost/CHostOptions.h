#pragma once

#include "VSTTestHost/CRenderSettings.h"

#include <string>
#include <vector>

namespace VSTTestHost
{
// The test host's command line:
//   vsttesthost PLUGIN.so [--set INDEX=VALUE]... [--render OUTPUT.wav [--input INPUT]
//               [--seconds S] [--rate HZ] [--block N]] [--editor-png OUT.png [--editor-ms N]]
struct CHostOptions
{
    struct CParameterValue
    {
        int index = 0;
        float value = 0.0f;
    };

    std::string pluginPath;
    std::vector<CParameterValue> parameters;
    // Rendering happens when render.outputPath is set.
    CRenderSettings render;
    // The editor opens on the current display, idles for editorMilliseconds and is written
    // into this picture when it is set.
    std::string editorPicturePath;
    int editorMilliseconds = 1000;

    // False with a message for a missing plug-in, an unknown option, an option without its
    // value, or a number that does not read whole.
    static bool Parse(int argc, char const* const* argv, CHostOptions& options, std::string& error);
    static char const* Usage();
};
}
