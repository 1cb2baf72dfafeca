/*
 * Pins down three translations from the plug-in's terms into VST2's: canDo texts to answers,
 * product categories to host categories, and tail lengths to tail sizes. Each test runs a table of
 * inputs and expected answers through one plain function, with no effect or host involved, and the
 * trace names the row that failed.
 */
#include "VelaExt/VSTPlugin/HostCapabilities.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin;
using Platform::VST2::VstInt32;

TEST(HostCapabilitiesTest, CanDoAnswersItsTableExactly)
{
    struct Case
    {
        char const* text;
        VstInt32 withoutEditor;
        VstInt32 withEditor;
    };
    // Only hasCockosViewAsConfig depends on the editor. Null, the empty text and unknown texts get
    // 0.
    Case const cases[] = {
        {nullptr, 0, 0},
        {"sizeWindow", 1, 1},
        {"conformsToWindowRules", 1, 1},
        {"sendVstEvents", 1, 1},
        {"sendVstMidiEvent", 1, 1},
        {"receiveVstEvents", 1, 1},
        {"receiveVstMidiEvent", 1, 1},
        {"receiveVstTimeInfo", 1, 1},
        {"bypass", 1, 1},
        {"hasCockosViewAsConfig", 0, kCockosViewAsConfig},
        // Compared case-sensitively and whole.
        {"Bypass", 0, 0},
        {"bypass ", 0, 0},
        {"receiveVstMidiEvents", 0, 0},
        {"", 0, 0},
        {"plugAsChannelInsert", 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(c.withoutEditor, AnswerCanDo(c.text, false));
        EXPECT_EQ(c.withEditor, AnswerCanDo(c.text, true));
    }
    // The constant lies above the largest signed 32-bit value, so as a VstInt32 the answer is
    // negative; code that checks for an answer greater than 0 would miss it.
    EXPECT_EQ(static_cast<VstInt32>(0xbeef0000u), kCockosViewAsConfig);
}

TEST(HostCapabilitiesTest, ProductCategoriesMapOntoTheHostsCategories)
{
    struct Case
    {
        int product;
        Platform::VST2::VstPlugCategory host;
    };
    // Several products share a host category: 1 and 3 are mastering, 2, 4 and 5 are effects. 9 and
    // -1, on either side of the range 0 to 8, give unknown, as 6 does.
    Case const cases[] = {
        {0, Platform::VST2::kPlugCategAnalysis},  {1, Platform::VST2::kPlugCategMastering},
        {2, Platform::VST2::kPlugCategEffect},    {3, Platform::VST2::kPlugCategMastering},
        {4, Platform::VST2::kPlugCategEffect},    {5, Platform::VST2::kPlugCategEffect},
        {6, Platform::VST2::kPlugCategUnknown},   {7, Platform::VST2::kPlugCategSynth},
        {8, Platform::VST2::kPlugCategGenerator}, {9, Platform::VST2::kPlugCategUnknown},
        {-1, Platform::VST2::kPlugCategUnknown},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(c.host, ToPlugCategory(c.product));
    }
}

TEST(HostCapabilitiesTest, TailLengthsBecomeTheHostsTailSizes)
{
    struct Case
    {
        int tailLength;
        VstInt32 tailSize;
    };
    // Positive lengths pass through unchanged, so 0 and 1 both come out as 1 and the host can't
    // tell them apart.
    Case const cases[] = {
        {0, 1},  // no tail: 1, since 0 would ask the host for its default
        {-1, 0}, // endless
        {-7, 0}, // no length at all is read as endless too
        {1, 1},  {4410, 4410},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.tailLength);
        EXPECT_EQ(c.tailSize, ToTailSize(c.tailLength));
    }
}
}
}
