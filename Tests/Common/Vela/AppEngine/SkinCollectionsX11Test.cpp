#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Support/PNG/PNGFiles.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/GUI/CIsolationWidget.h"

#include <cstdint>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "SkinX11Test.h"

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

// The two frames of the knobs' film strip, top to bottom.
std::uint32_t constexpr kLow = 0xC03020U;
std::uint32_t constexpr kHigh = 0x3050C0U;
int constexpr kSide = 40;
// The embedding window's background where no view of ours draws.
std::uint32_t constexpr kWindowGrey = 0xECECECU;

void WriteStrip(std::string const& path)
{
    Vela::Testing::CPNGPicture picture;
    picture.width = kSide;
    picture.height = kSide * 2;
    for (std::uint32_t const colour : {kLow, kHigh})
        for (int pixel = 0; pixel < kSide * kSide; ++pixel)
            picture.samples.insert(picture.samples.end(),
                                   {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                    static_cast<std::uint8_t>(colour)});
    ASSERT_TRUE(Vela::Testing::WritePNG(path, picture));
}

// A skin window at the top left of the test host's parent window.
class SkinCollectionsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
    // The colour in the middle of the knob at that index of the row.
    std::uint32_t Knob(int index) const { return ParentPixel(kSide * index + kSide / 2, kSide / 2); }
};

TEST_F(SkinCollectionsX11Test, ARowOfItemsGrowsAndShrinksWithItsCountBeforeTheKnobThatFollowsIt)
{
    if (!IsReady())
        return;
    WriteStrip(m_Folder / "knob.png");
    std::string const path = WriteSkin("<SKIN><PARAM id='last' max='1' default='1'/>"
                                       "<PARAM id='count' max='10'/><PARAM_LINK from='c.count' to='count'/><ROW>"
                                       "<COLLECTION id='c' count='2'><PARAM id='$item_id$.gain' max='1'/>"
                                       "<IMAGE_PARAM_KNOB param_id='$item_id$.gain' image='knob.png'/></COLLECTION>"
                                       "<IMAGE_PARAM_KNOB param_id='last' image='knob.png'/></ROW></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(OpenSkin(isolation, window, path));
    Vela::AppEngine::ISkinModel& model = window.GetSkinData().GetModel();
    auto const param = [&model](char const* identifier)
    {
        return Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParam>(model.GetAllObjects(),
                                                                                       identifier, false);
    };

    ASSERT_TRUE(RunUntilTrue([&] { return Knob(2) == kHigh; }));
    EXPECT_EQ(kLow, Knob(0));
    EXPECT_EQ(kLow, Knob(1));
    EXPECT_EQ(kWindowGrey, Knob(3));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-skin-collection.png"));

    // Two more items, the second of them turned up; the last knob moves behind them.
    ASSERT_NE(nullptr, param("c.count"));
    param("c.count")->SetValue(4);
    ASSERT_NE(nullptr, param("c[3].gain"));
    param("c[3].gain")->SetValue(1);
    ASSERT_TRUE(RunUntilTrue([&] { return Knob(4) == kHigh; }));
    EXPECT_EQ(kLow, Knob(2));
    EXPECT_EQ(kHigh, Knob(3));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-skin-collection-grown.png"));

    param("c.count")->SetValue(1);
    ASSERT_TRUE(RunUntilTrue([&] { return Knob(1) == kHigh; }));
    EXPECT_EQ(kLow, Knob(0));
    EXPECT_EQ(kWindowGrey, Knob(2));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-skin-collection-shrunk.png"));
}
}
}
