// The GUI inside the engine's state: what the host's chunk holds of it, and when the engine
// tells it around a restore.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CAudioPluginSkinGUI;

// The GUI, recording the engine's calls around a restore.
class CRecordingGUI : public CAudioPluginSkinGUI
{
public:
    explicit CRecordingGUI(std::vector<std::string>& calls)
        : m_Calls(calls)
    {
    }
    void BeginStateLoad() override
    {
        m_Calls.push_back("begin");
        CAudioPluginSkinGUI::BeginStateLoad();
    }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        m_Calls.push_back("read");
        return CAudioPluginSkinGUI::DeSerializeFrom(stream);
    }
    void EndStateLoad() override
    {
        m_Calls.push_back("end");
        CAudioPluginSkinGUI::EndStateLoad();
    }

private:
    std::vector<std::string>& m_Calls;
};

// An engine over the stereo chorus, connected as the host wrapper connects it.
class CChorusEngine
{
public:
    explicit CChorusEngine(Vela::Audio::Plugin::IPluginGUI* gui)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        description.gui = gui;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }

    // The text of the host's chunk.
    std::string Chunk() const
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        char* text = nullptr;
        EXPECT_TRUE(m_Engine->SaveState(document) && document.PrintText(text));
        return Vela::Core::CCharString(text, true).GetString();
    }
    bool Restore(std::string const& chunk)
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        return document.ParseText(chunk.c_str(), static_cast<std::int32_t>(chunk.size())) &&
               m_Engine->LoadState(document);
    }

private:
    Vela::Testing::CTestStaticSettings m_Settings{nullptr};
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
};

TEST(SkinGUIEngineStateTest, TheChunkKeepsItsTextAndARestoreTellsTheGUIOnceEachInOrder)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    std::vector<std::string> calls;
    CChorusEngine withGUI(new CRecordingGUI(calls));
    CChorusEngine withoutGUI(nullptr);

    std::string const chunk = withGUI.Chunk();
    EXPECT_EQ(withoutGUI.Chunk(), chunk);
    EXPECT_NE(std::string::npos, chunk.find("<GUI"));

    ASSERT_TRUE(withGUI.Restore(chunk));
    EXPECT_EQ((std::vector<std::string>{"begin", "read", "end"}), calls);
    EXPECT_EQ(chunk, withGUI.Chunk());
}
}
}
