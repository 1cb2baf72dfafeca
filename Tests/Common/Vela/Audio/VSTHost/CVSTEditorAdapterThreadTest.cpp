/*
 * Checks that a plug-in's size request takes effect on the thread that opened the editor,
 * whichever thread made it. The first test sends a request to the fake from a short-lived thread;
 * the second loads a test plug-in from a shared library, whose requests come in through
 * EditorHost. EditorHost finds the adapter through the effect's resvd1 field, so that field must
 * be set before Open and cleared before the adapter goes. The library is released last, because
 * the effect's code lives in it.
 */
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"

#include "EditorTestSupport.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "Vela/System/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing::EditorTest;
using Vela::Core::C2DSize;

class CVSTEditorAdapterThreadTest : public Vela::Testing::EditorTest::CEditorFixture
{
};

TEST_F(CVSTEditorAdapterThreadTest, ARequestFromThePluginsOwnThreadWaitsForTheNextIdle)
{
    ASSERT_TRUE(editor.Open(kParentView));
    sized.Take();

    std::thread pluginThread([this] { fake.CallHost(Platform::VST2::audioMasterSizeWindow, 640, 480, nullptr, 0.0f); });
    // After the join the request has certainly been made, so the missing event and the unchanged
    // 300 x 200 show that it is waiting, not late.
    pluginThread.join();
    EXPECT_EQ(0, sized.Take());
    EXPECT_EQ(C2DSize(300, 200), editor.GetSize());

    editor.Idle();
    EXPECT_EQ(C2DSize(640, 480), editor.GetSize());
    EXPECT_EQ(1, sized.Take());
    EXPECT_EQ(std::this_thread::get_id(), sized.GetThread());
}

// Routes the test editor plug-in's size requests to the editor adapter that the test keeps
// in the record's host field.
Platform::VST2::VstIntPtr EditorHost(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 opcode,
                                     Platform::VST2::VstInt32 index, Platform::VST2::VstIntPtr value, void* ptr, float)
{
    // Answered before the effect is looked at, because a plug-in may ask for the version from its
    // entry function, before its record exists.
    if (opcode == Platform::VST2::audioMasterVersion)
        return Platform::VST2::kVstVersion;
    // A null effect or a zero field means there is no adapter to route to, and the call is
    // answered with 0.
    auto* const editor = effect != nullptr ? reinterpret_cast<CVSTEditorAdapter*>(effect->resvd1) : nullptr;
    if (editor == nullptr)
        return 0;
    if (opcode == Platform::VST2::audioMasterCanDo && std::string(static_cast<char const*>(ptr)) == "sizeWindow")
    {
        editor->SetSizeWindowSupported(true);
        return 1;
    }
    if (opcode == Platform::VST2::audioMasterSizeWindow)
    {
        // A plug-in that sends a size without asking first also counts as one that reports its
        // sizes.
        editor->SetSizeWindowSupported(true);
        editor->SetSize(C2DSize(index, static_cast<int>(value)));
        return 1;
    }
    return 0;
}

TEST(CVSTEditorAdapterThread, ALoadedEditorsRequestFromItsOwnThreadIsAppliedOnTheOpeningThread)
{
    std::string const path = std::string(VELA_TEST_VST_DIR) + "/test-vst-editor.so";
    Vela::System::DynamicLibraryRef const library = Vela::System::LoadDynamicLibrary(path.c_str());
    ASSERT_NE(nullptr, library);
    auto const entry = reinterpret_cast<Platform::VST2::VSTPluginMainProc>(
        Vela::System::GetDynamicLibraryFunction(library, "VSTPluginMain"));
    ASSERT_NE(nullptr, entry);
    Platform::VST2::AEffect* const effect = entry(&EditorHost);
    ASSERT_NE(nullptr, effect);
    {
        CVSTEditorAdapter editor(effect);
        // Requests made during the open call reach the adapter only through this field.
        effect->resvd1 = reinterpret_cast<Platform::VST2::VstIntPtr>(&editor);
        Vela::Testing::EditorTest::CSizeListener sized(editor);

        ASSERT_TRUE(editor.Open(kParentView));

        // The first rectangle, the request from the opening thread, then the rectangle after
        // the open call, which the waiting request repeats.
        EXPECT_EQ(3, sized.Take());
        EXPECT_EQ(std::this_thread::get_id(), sized.GetThread());
        // The request at index 1 is the last to take effect, so its size must be the one that
        // remains.
        Vela::Testing::STestEditorSize const last = Vela::Testing::kTestEditorRequests[1];
        EXPECT_EQ(C2DSize(last.m_Width, last.m_Height), editor.GetSize());
        editor.Close();
        // Cleared while the adapter still exists, so that a callback during effClose finds none
        // instead of a destroyed one.
        effect->resvd1 = 0;
    }
    effect->dispatcher(effect, Platform::VST2::effClose, 0, 0, nullptr, 0.0f);
    Vela::System::ReleaseDynamicLibrary(library);
}
}
}
