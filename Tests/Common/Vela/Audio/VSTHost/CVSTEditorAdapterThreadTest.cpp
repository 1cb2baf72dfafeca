#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"

#include "EditorTestSupport.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

#include <thread>

using Vela::Core::C2DSize;
using VelaTest::EditorTest::kParentView;

namespace
{
class CVSTEditorAdapterThreadTest : public VelaTest::EditorTest::CEditorFixture
{
};
}

TEST_F(CVSTEditorAdapterThreadTest, ARequestFromThePluginsOwnThreadWaitsForTheNextIdle)
{
    ASSERT_TRUE(editor.Open(kParentView));
    sized.Take();

    std::thread pluginThread([this] { fake.CallHost(Platform::VST2::audioMasterSizeWindow, 640, 480, nullptr, 0.0f); });
    pluginThread.join();
    EXPECT_EQ(0, sized.Take());
    EXPECT_EQ(C2DSize(300, 200), editor.GetSize());

    editor.Idle();
    EXPECT_EQ(C2DSize(640, 480), editor.GetSize());
    EXPECT_EQ(1, sized.Take());
    EXPECT_EQ(std::this_thread::get_id(), sized.GetThread());
}
