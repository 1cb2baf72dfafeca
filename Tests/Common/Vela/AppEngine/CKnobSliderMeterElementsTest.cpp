#include "Vela/AppEngine/CKnobSliderMeterElements.h"

#include "CRecordingMessageLog.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CGUISkinData.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/CSkinUIFactory.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::CRecordingSkinWindow;
using Vela::Core::C2DSize;
using Vela::DataModel::GUIWidgets::CGUIImageParamKnob;

// Skin data that keeps a pointer to each knob it is given, hosted in a light parent or in an
// adapter of its own, in the order of their elements.
class CKnobsSkinData : public CGUISkinData
{
public:
    using CGUISkinData::CGUISkinData;

    void AddWidget(std::unique_ptr<Vela::GUI::IChildCreate> widget) override
    {
        if (auto const* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter const*>(widget.get()))
            Keep(adapter->GetRootLightWidget());
        CGUISkinData::AddWidget(std::move(widget));
    }
    void AddLightWidget(std::unique_ptr<Vela::GUI::ILightWidget> widget) override
    {
        Keep(widget.get());
        CGUISkinData::AddLightWidget(std::move(widget));
    }

    std::vector<CGUIImageParamKnob*> m_Knobs;

private:
    void Keep(Vela::GUI::ILightWidget* widget)
    {
        if (auto* const knob = dynamic_cast<CGUIImageParamKnob*>(widget))
            m_Knobs.push_back(knob);
    }
};

class CKnobsSkinWindow : public CRecordingSkinWindow
{
public:
    explicit CKnobsSkinWindow(Vela::Core::IMessageLog* log)
        : CRecordingSkinWindow(log)
        , m_Data(nullptr, nullptr, log)
    {
    }
    ISkinUI& GetSkinData() override { return m_Data; }
    ISkinUI const& GetSkinData() const override { return m_Data; }

    CKnobsSkinData m_Data;
};

// Film strips of 20 × 20 frames written into the skin's folder, and skins built by a skin
// window's factory; each test builds one skin.
class CKnobSliderMeterElementsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    // Frames side by side or one under the other.
    void WriteStrip(char const* name, int frames, bool horizontal)
    {
        Vela::Testing::CPNGPicture picture;
        picture.width = horizontal ? 20 * frames : 20;
        picture.height = horizontal ? 20 : 20 * frames;
        picture.samples.assign(static_cast<std::size_t>(picture.width * picture.height * 3), 0x80);
        ASSERT_TRUE(Vela::Testing::WritePNG(folder / name, picture));
    }

    bool Parse(std::string const& content)
    {
        std::string const path = folder / "skin.xml";
        Vela::Testing::WriteFileText(path, "<SKIN>" + content + "</SKIN>");
        return factory.Parse(path.c_str());
    }
    // Forgets the skin built last, as a skin window does before it loads another one.
    void Unload()
    {
        factory.Reset();
        window.m_Data.Release();
        window.m_Data.m_Knobs.clear();
        log.Take();
    }

    std::vector<CGUIImageParamKnob*> const& Knobs() const { return window.m_Data.m_Knobs; }
    ISkinModel& Model() { return window.m_Data.GetModel(); }
    ModelObjects::CParam* Param(char const* identifier)
    {
        return FindModelObject<ModelObjects::CParam>(Model().GetAllObjects(), identifier, false);
    }
    // The texts of the messages of that type, in order.
    std::vector<std::string> Messages(unsigned type)
    {
        std::string const prefix = std::to_string(type) + " 0 ";
        std::vector<std::string> texts;
        for (std::string const& message : log.Take())
            if (message.rfind(prefix, 0) == 0)
                texts.push_back(message.substr(prefix.size()));
        return texts;
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    CKnobsSkinWindow window{&log};
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
};

TEST_F(CKnobSliderMeterElementsTest, PreParsingReferencesTheKnobsParameterOnly)
{
    std::string const path = folder / "skin.xml";
    Vela::Testing::WriteFileText(path, "<SKIN><IMAGE_PARAM_KNOB param_id='dsp.input3' id='knob1'/>"
                                       "<IMAGE_PARAM_SLIDER param_id='dsp.input4'/></SKIN>");
    ASSERT_TRUE(factory.PreParse(path.c_str()));
    ISkinModelExposure const& exposure = Model().GetExposure();
    EXPECT_TRUE(exposure.IsReferenced("dsp.input3"));
    // Nothing else of the element is a reference, and the slider is not built yet.
    EXPECT_FALSE(exposure.IsReferenced("knob1"));
    EXPECT_FALSE(exposure.IsReferenced("dsp.input4"));
}

TEST_F(CKnobSliderMeterElementsTest, KnobAttributesReachItsStripsAndItsControls)
{
    WriteStrip("two.png", 2, false);
    WriteStrip("two_side_by_side.png", 2, true);
    WriteStrip("sixty_four.png", 64, true);
    struct Case
    {
        char const* attributes;
        int frames = 2;
        C2DSize size{20, 20};
        double pixelRange = 60.0;
        int resetKey = 0;
        bool horizontal = false;
        bool mouseSensitive = true;
    };
    Case const cases[] = {
        {"image='two.png'"},
        {"image='sixty_four.png' images_count='64' image_orientation='horizontal'", 64},
        // Only the exact word lays the frames side by side: ten pixels of a strip of two.
        {"image='two_side_by_side.png' image_orientation='Horizontal'", 2, {40, 10}},
        {"image='two.png' reset_modifier_key='ctrl'", 2, {20, 20}, 60.0, 2},
        {"image='two.png' reset_modifier_key='CTRL'"},
        {"image='two.png' orientation='horizontal'", 2, {20, 20}, 60.0, 0, true},
        {"image='two.png' orientation='Horizontal'"},
        {"image='two.png' pixel_range='200'", 2, {20, 20}, 200.0},
        // Knobs take clicks unless told exactly otherwise.
        {"image='two.png' mouse_sensitive='yes'"},
        {"image='two.png' mouse_sensitive='false'", 2, {20, 20}, 60.0, 0, false, false},
    };
    std::string content = "<MODEL><PARAM id='gain' max='1' default='1'/></MODEL>";
    for (Case const& c : cases)
        content += std::string("<IMAGE_PARAM_KNOB param_id='gain' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    ASSERT_EQ(std::size(cases), Knobs().size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        CGUIImageParamKnob& knob = *Knobs()[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(Param("gain"), &knob.GetControl().GetParam());
        EXPECT_EQ(c.frames, knob.GetGraphics().GetImagesCount());
        EXPECT_EQ(c.frames, knob.GetControl().GetStepsCount());
        // The parameter at its maximum shows the last frame.
        EXPECT_EQ(c.frames - 1, knob.GetGraphics().GetCurrentFrame());
        EXPECT_EQ(c.size, knob.GetGraphics().GetSize());
        EXPECT_EQ(c.size, knob.GetSize());
        EXPECT_EQ(c.pixelRange, knob.GetMouseControl().GetPixelRange());
        EXPECT_EQ(c.pixelRange, knob.GetKeyboardControl().GetPixelRange());
        EXPECT_EQ(c.resetKey, knob.GetMouseControl().GetResetModifierKey());
        EXPECT_EQ(c.horizontal, knob.GetMouseControl().IsHorizontal());
        EXPECT_EQ(c.mouseSensitive, knob.GetBehaviorFlag());
    }
}

TEST_F(CKnobSliderMeterElementsTest, AKnobIsBoundToAParameterDeclaredAfterIt)
{
    WriteStrip("five.png", 5, false);
    ASSERT_TRUE(Parse("<IMAGE_PARAM_KNOB param_id='gain' image='five.png' images_count='5'/>"
                      "<MODEL><PARAM id='gain' max='1' default='0.75'/></MODEL>"));
    ASSERT_EQ(1u, Knobs().size());
    CGUIImageParamKnob& knob = *Knobs().front();
    EXPECT_EQ(Param("gain"), &knob.GetControl().GetParam());
    EXPECT_EQ(3, knob.GetGraphics().GetCurrentFrame());
    Param("gain")->SetValue(0.0);
    EXPECT_EQ(0, knob.GetGraphics().GetCurrentFrame());
}

TEST_F(CKnobSliderMeterElementsTest, AKnobOnAnUnknownParameterFailsTheSkinAndKeepsThePlaceholder)
{
    EXPECT_FALSE(Parse("<IMAGE_PARAM_KNOB param_id='nothing'/>"));
    EXPECT_EQ((std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                        "Fatal error: skin parsing failed"}),
              Messages(Vela::Core::IMessageLog::kError));
    ASSERT_EQ(1u, Knobs().size());
    EXPECT_EQ(&Model().GetPlaceholderParam(), &Knobs().front()->GetControl().GetParam());
}

TEST_F(CKnobSliderMeterElementsTest, KnobPropertiesArePublishedOnlyWhenReferredToAndFollowTheParameter)
{
    // A second knob moves the parameter; the links refer to the first knob's properties, which
    // must exist when the model closes.
    ASSERT_TRUE(Parse("<IMAGE_PARAM_KNOB id='knob1' param_id='gain' images_count='5'/>"
                      "<IMAGE_PARAM_KNOB id='knob2' param_id='gain'/>"
                      "<MODEL><PARAM id='gain' max='1' default='0.25'/><PARAM id='copy' max='1'/>"
                      "<PARAM_LINK from='knob1.value' to='copy'/><PARAM_LINK from='knob1.pushed' to='copy'/>"
                      "<PARAM_LINK from='knob1.mouse_over' to='copy'/></MODEL>"));
    ASSERT_EQ(2u, Knobs().size());
    for (char const* name : {"knob1.value", "knob1.pushed", "knob1.mouse_over"})
        EXPECT_NE(nullptr, Model().GetAllObjects().Find(name)) << name;
    for (char const* name : {"knob2.value", "knob2.pushed", "knob2.mouse_over", "knob1.focus", "knob1.opacity"})
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find(name)) << name;

    ModelObjects::CConstParam* const value =
        FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), "knob1.value", false);
    ASSERT_NE(nullptr, value);
    EXPECT_DOUBLE_EQ(0.25, value->GetValue());
    Knobs()[1]->GetControl().SetPosition(1.0);
    EXPECT_DOUBLE_EQ(1.0, Param("gain")->GetValue());
    EXPECT_DOUBLE_EQ(1.0, value->GetValue());

    ModelObjects::CConstParam* const pushed =
        FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), "knob1.pushed", false);
    ASSERT_NE(nullptr, pushed);
    Knobs()[0]->GetPushableState().SetPushed(true);
    EXPECT_EQ(1.0, pushed->GetValue());
}

TEST_F(CKnobSliderMeterElementsTest, ARefusedPublicationFailsTheSkinWithTheKnobBuiltAndPlaced)
{
    // An exposed parameter of the model takes the name first, and the skin thereby refers to it.
    for (char const* taken : {"knob1.value", "knob1.pushed", "knob1.mouse_over"})
    {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(Parse(std::string("<MODEL><PARAM id='gain' max='1'/><PARAM id='") + taken +
                           "' exposed='true'/></MODEL><ROW><IMAGE_PARAM_KNOB id='knob1' param_id='gain'/></ROW>"));
        ASSERT_EQ(1u, Knobs().size());
        EXPECT_EQ(Param("gain"), &Knobs().front()->GetControl().GetParam());
        EXPECT_NE(nullptr, Knobs().front()->GetParent());
        Unload();
    }
}

TEST_F(CKnobSliderMeterElementsTest, SlidersAndMetersAreSkippedWhileTheKnobBesideThemIsBuilt)
{
    ASSERT_TRUE(Parse("<MODEL><PARAM id='gain' max='1'/></MODEL>"
                      "<ROW><IMAGE_PARAM_SLIDER param_id='gain'/><IMAGE_PARAM_KNOB param_id='gain'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='gain'/><IMAGE_PARAM_METER param_id='gain'/></ROW>"));
    EXPECT_EQ(1u, Knobs().size());
    std::vector<std::string> information = Messages(Vela::Core::IMessageLog::kInformation);
    // The build pass's, after the pre-parse pass's.
    information.erase(information.begin(), std::find(information.begin(), information.end(), "Parsing the skin..."));
    for (char const* tag : {"IMAGE_PARAM_SLIDER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_METER"})
        EXPECT_EQ(
            1, std::count(information.begin(), information.end(), std::string("Skipping '") + tag + "': unknown tag"))
            << tag;
    EXPECT_EQ(0, std::count(information.begin(), information.end(), "Skipping 'IMAGE_PARAM_KNOB': unknown tag"));
}
}
}
