/*
 * Feeds argument lists to CHostOptions::Parse and checks the options it fills in and the error
 * text it gives back. The tests go through the helper Parse, which puts a program name in front,
 * so the lists hold just what a user types after it. Accepted lines are checked by field, defaults
 * included, and refused ones by their exact message.
 */
#include "VSTTestHost/CHostOptions.h"

#include "Support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <vector>

namespace VSTTestHost
{
namespace
{
namespace VELA_TEST_FILE
{
// Takes the list by value because it grows by one entry; the pointers lead to string literals,
// which outlive the call. Without the added name the first real argument would sit in argv[0], the
// program's place.
bool Parse(std::vector<char const*> arguments, CHostOptions& options, std::string& error)
{
    arguments.insert(arguments.begin(), "vsttesthost");
    return CHostOptions::Parse(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(CHostOptionsTest, FullCommandLineIsRead)
{
    CHostOptions options;
    std::string error;
    // Options stand on both sides of the plug-in path, and --set comes twice: the path may be
    // anywhere, and repeated settings must add up in the order given.
    ASSERT_TRUE(Parse({"--set", "0=0.5", "plugin.so", "--set", "3=1", "--render", "out.wav", "--input", "in.wav",
                       "--seconds", "1.5", "--rate", "48000", "--block", "64"},
                      options, error))
        << error;

    EXPECT_EQ("plugin.so", options.pluginPath);
    ASSERT_EQ(2u, options.parameters.size());
    EXPECT_EQ(0, options.parameters[0].index);
    EXPECT_EQ(0.5f, options.parameters[0].value);
    EXPECT_EQ(3, options.parameters[1].index);
    EXPECT_EQ(1.0f, options.parameters[1].value);
    EXPECT_EQ("out.wav", options.render.outputPath);
    EXPECT_EQ("in.wav", options.render.inputPath);
    EXPECT_EQ(1.5, options.render.seconds);
    EXPECT_EQ(48000, options.render.sampleRate);
    EXPECT_EQ(64, options.render.blockSize);
}

TEST(CHostOptionsTest, PluginAloneKeepsTheRenderDefaults)
{
    CHostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"plugin.so"}, options, error)) << error;

    EXPECT_TRUE(options.parameters.empty());
    EXPECT_TRUE(options.render.outputPath.empty());
    EXPECT_TRUE(options.editorPicturePath.empty());
    EXPECT_EQ(1000, options.editorMilliseconds);
    EXPECT_EQ(44100, options.render.sampleRate);
    EXPECT_EQ(512, options.render.blockSize);
}

TEST(CHostOptionsTest, EditorPictureAndItsTimeAreRead)
{
    CHostOptions options;
    std::string error;
    ASSERT_TRUE(
        Parse({"plugin.so", "--editor-png", "editor.png", "--editor-ms", "250", "--set", "2=0.5"}, options, error))
        << error;
    EXPECT_EQ("editor.png", options.editorPicturePath);
    EXPECT_EQ(250, options.editorMilliseconds);
    EXPECT_EQ(1u, options.parameters.size());
    EXPECT_FALSE(Parse({"plugin.so", "--editor-ms", "-1"}, options, error));
    EXPECT_EQ("cannot read --editor-ms -1", error);
}

TEST(CHostOptionsTest, NumbersReadTheSameUnderACommaDecimalLocale)
{
    // A reader that follows the locale would stop at the dot and take "0.25" as 0. Both numbers
    // here are exact in binary, so plain equality is enough.
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    CHostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"plugin.so", "--seconds", "0.25", "--set", "1=0.125"}, options, error)) << error;

    EXPECT_EQ(0.25, options.render.seconds);
    EXPECT_EQ(0.125f, options.parameters[0].value);
}

TEST(CHostOptionsTest, BadCommandLinesFailWithAMessage)
{
    struct Case
    {
        std::vector<char const*> arguments;
        char const* message;
    };
    // The value 1 is accepted in the first test and 1.5 refused here, so the range includes its
    // upper end. NaN needs its own case because it compares false with both limits. 99999999999
    // does not fit a 32-bit int and must be refused, not wrapped.
    Case const cases[] = {
        {{}, "no plug-in given"},
        {{"--render", "out.wav"}, "no plug-in given"},
        {{"a.so", "b.so"}, "more than one plug-in given: b.so"},
        {{"a.so", "--render"}, "--render needs a value"},
        {{"a.so", "--gain", "1"}, "unknown option --gain"},
        {{"a.so", "--set", "0"}, "cannot read --set 0"},
        {{"a.so", "--set", "x=0.5"}, "cannot read --set x=0.5"},
        {{"a.so", "--set", "-1=0.5"}, "cannot read --set -1=0.5"},
        {{"a.so", "--set", "0=1.5"}, "cannot read --set 0=1.5"},
        {{"a.so", "--set", "0=nan"}, "cannot read --set 0=nan"},
        {{"a.so", "--set", "0=0.5x"}, "cannot read --set 0=0.5x"},
        {{"a.so", "--rate", "0"}, "cannot read --rate 0"},
        {{"a.so", "--block", "12.5"}, "cannot read --block 12.5"},
        {{"a.so", "--block", "99999999999"}, "cannot read --block 99999999999"},
        {{"a.so", "--seconds", "-1"}, "cannot read --seconds -1"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.message);
        CHostOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error));
        EXPECT_EQ(c.message, error);
    }
}
}
}
}
