/*
 * Sends requests to a scripted VST2 effect and checks its answers about programs, pins, the state
 * chunk and the tail. The test fills a script, builds the effect from it, and then asks through
 * the effect's own dispatcher pointer, the way hosting code does. Requests that change state come
 * before the ones that read it back, so their order matters.
 */
#include "FakeVSTEffect/CFakeVSTEffect.h"

#include "Platform/VST2/AEffectOpcodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Tests::CFakeVSTEffect;
namespace VST2 = Platform::VST2;

VST2::VstPinProperties Pin(char const* label)
{
    // Zeroing the struct and copying at most one byte less than the field keeps the last byte 0,
    // so a long label is cut but still terminated.
    VST2::VstPinProperties pin{};
    std::strncpy(pin.label, label, sizeof(pin.label) - 1);
    pin.flags = VST2::kVstPinIsActive;
    return pin;
}

VST2::VstIntPtr Call(CFakeVSTEffect& fake, VST2::VstInt32 opcode, VST2::VstInt32 index, VST2::VstIntPtr value,
                     void* ptr)
{
    VST2::AEffect* const effect = fake.GetEffect();
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
}

// The hosting tests trust the fake's answers; these keep the less obvious ones honest.
TEST(CFakeVSTEffect, AnswersItsScriptedProgramsPinsAndChunk)
{
    CFakeVSTEffect::SScript script;
    script.m_Programs = {"Warm", "Wide"};
    script.m_InputPins = {Pin("In L"), Pin("In R")};
    script.m_OutputPins = {Pin("Out")};
    script.m_Chunk = {'a', 'b'};
    script.m_Tail = 512;
    CFakeVSTEffect fake(script);

    EXPECT_EQ(2, fake.GetEffect()->numPrograms);
    EXPECT_EQ(2, fake.GetEffect()->numInputs);
    EXPECT_EQ(1, fake.GetEffect()->numOutputs);

    char name[257] = {};
    EXPECT_EQ(1, Call(fake, VST2::effGetProgramNameIndexed, 1, 0, name));
    EXPECT_STREQ("Wide", name);
    // With two programs index 2 is one past the end, and the answer is 0.
    EXPECT_EQ(0, Call(fake, VST2::effGetProgramNameIndexed, 2, 0, name));
    Call(fake, VST2::effSetProgram, 0, 1, nullptr);
    EXPECT_EQ(1, Call(fake, VST2::effGetProgram, 0, 0, nullptr));

    VST2::VstPinProperties pin{};
    EXPECT_EQ(1, Call(fake, VST2::effGetInputProperties, 1, 0, &pin));
    EXPECT_STREQ("In R", pin.label);
    EXPECT_EQ(0, Call(fake, VST2::effGetOutputProperties, 1, 0, &pin));

    // Three bytes replace the two scripted ones, so a length of 3 proves that the stored chunk
    // comes back.
    char data[] = "xyz";
    EXPECT_EQ(1, Call(fake, VST2::effSetChunk, 0, 3, data));
    void* chunk = nullptr;
    ASSERT_EQ(3, Call(fake, VST2::effGetChunk, 0, 0, &chunk));
    EXPECT_EQ("xyz", std::string(static_cast<char const*>(chunk), 3));
    EXPECT_EQ(512, Call(fake, VST2::effGetTailSize, 0, 0, nullptr));
}
}
}
