/*
 * Turns the command line into a CHostOptions. Parse walks the arguments once, taking one plug-in
 * path and pairs of option and value, and the Read helpers turn number texts into checked values.
 * It stops at the first problem with a message, so options may then be partly filled and is meant
 * for use after a true result. The options may stand before or after the plug-in path.
 */
#include "VSTTestHost/CHostOptions.h"

#include "Vela/Core/NumberText.h"

#include <climits>
#include <cstring>

namespace VSTTestHost
{
namespace
{
using Vela::Core::NumberText::ParseDouble;
using Vela::Core::NumberText::ParseLong;

// The parser's result is used as the number of characters read, so the text must end right there:
// "512" passes, while "12x" stops at index 2 and fails. The range is checked on the long, before
// the cast to int could change the number; value is set on success alone.
bool ReadInt(char const* text, int minimum, int& value)
{
    long number = 0;
    int const used = ParseLong(text, number, 10);
    if (used == 0 || text[used] != '\0' || number < minimum || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// The same whole-text rule, but the parser writes straight into value, so it may have changed
// although the result is false.
bool ReadDouble(char const* text, double& value)
{
    int const used = ParseDouble(text, value);
    return used > 0 && text[used] == '\0';
}

// "INDEX=VALUE": a parameter index and a normalised value between 0 and 1.
bool ReadParameterValue(char const* text, CHostOptions::CParameterValue& parameter)
{
    char const* const equals = std::strchr(text, '=');
    if (!equals)
        return false;
    // For "3=0.5" this is "3", and the text after the sign is "0.5".
    std::string const index(text, equals);
    double value = 0.0;
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // refused as well.
    if (!ReadInt(index.c_str(), 0, parameter.index) || !ReadDouble(equals + 1, value) || !(value >= 0.0) || value > 1.0)
        return false;
    parameter.value = static_cast<float>(value);
    return true;
}
}

char const* CHostOptions::Usage()
{
    return "usage: vsttesthost PLUGIN.so [--set INDEX=VALUE]... [--render OUTPUT.wav [--input INPUT]\n"
           "                   [--seconds S] [--rate HZ] [--block N]] [--editor-png OUT.png [--editor-ms N]]\n"
           "Prints the plug-in's identity and parameters after the --set values (0 to 1), and renders\n"
           "INPUT, or a generated test signal of S seconds at HZ, through it into OUTPUT.wav.\n"
           "--editor-png opens the plug-in's editor on the current X display, lets it run N milliseconds\n"
           "(1000 by default), writes what it shows into OUT.png and closes it.\n";
}

bool CHostOptions::Parse(int argc, char const* const* argv, CHostOptions& options, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier parse remains.
    options = CHostOptions();
    for (int i = 1; i < argc; ++i)
    {
        std::string const argument = argv[i];
        // Needs more than the two dashes: a bare "--" or a "-x" is taken as the plug-in path.
        bool const isOption = argument.size() > 2 && argument.compare(0, 2, "--") == 0;
        if (!isOption)
        {
            if (!options.pluginPath.empty())
            {
                error = "more than one plug-in given: " + argument;
                return false;
            }
            options.pluginPath = argument;
            continue;
        }
        // Each option takes a value, so this comes before the name is looked at; an unknown option
        // in last place gets this message too.
        if (i + 1 >= argc)
        {
            error = argument + " needs a value";
            return false;
        }
        // Takes the next argument as it is, even when it starts with dashes, and moves i past it.
        char const* const value = argv[++i];
        bool read = true;
        if (argument == "--set")
        {
            CParameterValue parameter;
            read = ReadParameterValue(value, parameter);
            // Repeated --set options are kept in the order given; for the other options the last
            // one wins. An entry that did not read is added too, but Parse then fails below.
            options.parameters.push_back(parameter);
        }
        else if (argument == "--render")
            options.render.outputPath = value;
        else if (argument == "--input")
            options.render.inputPath = value;
        else if (argument == "--seconds")
            read = ReadDouble(value, options.render.seconds) && options.render.seconds >= 0.0;
        else if (argument == "--rate")
            read = ReadInt(value, 1, options.render.sampleRate);
        else if (argument == "--block")
            read = ReadInt(value, 1, options.render.blockSize);
        else if (argument == "--editor-png")
            options.editorPicturePath = value;
        else if (argument == "--editor-ms")
            read = ReadInt(value, 0, options.editorMilliseconds);
        else
        {
            error = "unknown option " + argument;
            return false;
        }
        if (!read)
        {
            error = "cannot read " + argument + " " + value;
            return false;
        }
    }
    if (options.pluginPath.empty())
    {
        error = "no plug-in given";
        return false;
    }
    return true;
}
}
