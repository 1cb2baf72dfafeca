/*
 * Runs the command line's steps in order on one plug-in instance, ending at the first failure. The
 * editor picture and the render are each skipped when their path is empty. The exit code is 2 for
 * a bad command line, 1 for a later failure and 0 otherwise; errors go to stderr, the report to
 * stdout.
 */
#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostOptions.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "VSTTestHost/CWavRenderer.h"
#include "VSTTestHost/PluginReport.h"

#include "Vela/Core/NumberText.h"

#include <cstdio>
#include <string>

namespace
{
int Fail(std::string const& message)
{
    std::fprintf(stderr, "vsttesthost: %s\n", message.c_str());
    return 1;
}
}

// Loads a VST 2 plug-in, sets its parameters, prints what it is, pictures its editor and renders
// audio through it.
int main(int argc, char** argv)
{
    using namespace VSTTestHost;

    CHostOptions options;
    std::string error;
    if (!CHostOptions::Parse(argc, argv, options, error))
    {
        std::fprintf(stderr, "vsttesthost: %s\n%s", error.c_str(), CHostOptions::Usage());
        return 2;
    }

    CHostedPlugin plugin;
    if (!plugin.Load(options.pluginPath, error))
        return Fail(error);
    // Set before the report, so that the values it prints come after these changes. A refused
    // index ends the run before anything reaches stdout.
    for (CHostOptions::CParameterValue const& parameter : options.parameters)
    {
        if (!plugin.SetParameter(parameter.index, parameter.value))
        {
            char index[32];
            Vela::Core::NumberText::Format(index, sizeof(index), "%d", parameter.index);
            return Fail(std::string("the plug-in has no parameter ") + index);
        }
    }
    std::fputs(DescribePlugin(plugin).c_str(), stdout);

    if (!options.editorPicturePath.empty())
    {
        CEditorWindow editor(plugin);
        if (!editor.Open(error))
            return Fail(error);
        editor.Idle(options.editorMilliseconds);
        // The result is kept so the editor is closed before success or failure is handled.
        bool const written = editor.GetWindow()->WritePNG(options.editorPicturePath);
        editor.Close();
        if (!written)
            return Fail("cannot write the editor's picture to " + options.editorPicturePath);
        std::printf("Wrote the editor's picture to %s\n", options.editorPicturePath.c_str());
    }

    if (options.render.outputPath.empty())
        return 0;
    CWavRenderer renderer(plugin);
    if (!renderer.Render(options.render, error))
        return Fail(error);
    // Only the number goes through the fixed buffer; the path, of any length, is printed directly.
    char line[64];
    Vela::Core::NumberText::Format(line, sizeof(line), "Rendered %ld frames to ", renderer.GetRenderedFrames());
    std::printf("%s%s\n", line, options.render.outputPath.c_str());
    return 0;
}
