#include "Vela/AppEngine/CTextImageElements.h"

#include "ShownSkinTest.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/Graphics/CTextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::Core::C2DSize;
using Vela::DataModel::GUIWidgets::CGUIImageGroupBox;
using Vela::DataModel::GUIWidgets::CGUIImageParamButton;
using Vela::DataModel::GUIWidgets::CGUIParamTextWidget;
using Vela::GUI::LightWidgets::CBitmapLightWidget;
using Vela::GUI::LightWidgets::CTextLightWidget;

std::uint32_t constexpr kPictureColour = 0x30A040U;

bool IsReddish(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFFU) > 0x80U && ((pixel >> 8) & 0xFFU) < 0x60U && (pixel & 0xFFU) < 0x60U;
}

bool WrapsWords(Vela::Graphics::CTextDrawer const& drawer)
{
    return (drawer.GetTextFormat().m_Flags & Vela::Graphics::CTextFormat::kWordBreak) != 0;
}

using CTextImageElementsTest = Vela::AppEngine::Testing::CShownSkinTest;

TEST_F(CTextImageElementsTest, PreParsingReferencesTheTextsStringAndParameter)
{
    std::string const path = m_Folder / "skin.xml";
    Vela::Testing::WriteFileText(path, "<SKIN><TEXT string_id='title' id='text1'/><PARAM_TEXT param_id='rate'/>"
                                       "<IMAGE id='picture' image='nothing.png'/></SKIN>");
    ASSERT_TRUE(m_Factory.PreParse(path.c_str()));
    ISkinModelExposure const& exposure = Model().GetExposure();
    EXPECT_TRUE(exposure.IsReferenced("title"));
    EXPECT_TRUE(exposure.IsReferenced("rate"));
    EXPECT_FALSE(exposure.IsReferenced("text1"));
    EXPECT_FALSE(exposure.IsReferenced("picture"));
}

TEST_F(CTextImageElementsTest, LabelsShowTheirValueAndLetClicksThrough)
{
    struct Case
    {
        char const* attributes;
        char const* shown;
        bool mouseSensitive = false;
    };
    Case const cases[] = {
        {"value='Rate'", "Rate"},
        {"value='$GREETING$'", "Hello"},
        // An empty string identifier is no string.
        {"value='Depth' string_id=''", "Depth"},
        {"", ""},
        {"value='Rate' mouse_sensitive='true'", "Rate", true},
    };
    std::string content = "<VARIABLE id='GREETING' value='Hello'/><COLUMN>";
    for (Case const& c : cases)
        content += std::string("<TEXT ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CTextLightWidget*> const labels = Widgets<CTextLightWidget>();
    ASSERT_EQ(std::size(cases), labels.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].attributes);
        EXPECT_STREQ(cases[index].shown, labels[index]->GetText().GetValue());
        EXPECT_EQ(cases[index].mouseSensitive, labels[index]->GetBehaviorFlag());
    }
}

TEST_F(CTextImageElementsTest, ATextOfAStringFailsTheSkinWithoutALabelAndLeavesItsSiblingsInPlace)
{
    EXPECT_FALSE(Parse("<MODEL><STRING id='s' default='Hello'/></MODEL>"
                       "<ROW><TEXT string_id='s' value='Wrong'/><TEXT value='Rate'/><TEXT value='Depth'/></ROW>"));
    EXPECT_EQ((std::vector<std::string>{"Cannot create text, \"string_id\" is not supported.",
                                        "Fatal error: skin parsing failed"}),
              Messages(Vela::Core::IMessageLog::kError));
    std::vector<CTextLightWidget*> const labels = Widgets<CTextLightWidget>();
    ASSERT_EQ(2u, labels.size());
    EXPECT_STREQ("Rate", labels[0]->GetText().GetValue());
    // The refused element's close leaves the row in place: its labels stand side by side.
    Platform::Cocoa::PixelRect const rate = PlaceOf(*labels[0]);
    Platform::Cocoa::PixelRect const depth = PlaceOf(*labels[1]);
    EXPECT_EQ(rate.m_Y, depth.m_Y);
    EXPECT_GE(depth.m_X, rate.m_X + rate.m_Width);
}

TEST_F(CTextImageElementsTest, ATextWithoutWidthIsSizedToItsTextOnOneLine)
{
    ASSERT_TRUE(Parse("<COLUMN><TEXT value='Rate and depth'/><TEXT value='Rate and depth' word_break='true'/>"
                      "<TEXT value='Rate and depth' width='150' height='30' word_break='true'/>"
                      "<TEXT value='Rate and depth' height='30'/></COLUMN>"));
    std::vector<CTextLightWidget*> const labels = Widgets<CTextLightWidget>();
    ASSERT_EQ(4u, labels.size());
    C2DSize const measured = labels[0]->GetTextDrawer().MeasureText(0, nullptr);
    ASSERT_GT(measured.GetWidth(), 0);
    ASSERT_GT(measured.GetHeight(), 0);
    EXPECT_EQ(measured, labels[0]->GetSize());
    // Word breaks would put each word on a line of its own.
    EXPECT_EQ(measured, labels[1]->GetSize());
    EXPECT_FALSE(WrapsWords(labels[1]->GetTextDrawer()));
    EXPECT_EQ(C2DSize(150, 30), labels[2]->GetSize());
    EXPECT_TRUE(WrapsWords(labels[2]->GetTextDrawer()));
    EXPECT_EQ(C2DSize(measured.GetWidth(), 30), labels[3]->GetSize());
}

TEST_F(CTextImageElementsTest, ALabelsTextIsDrawnInsideItsCellOnly)
{
    ASSERT_TRUE(Parse("<TEXT value='Rate' text_color='#FF0000' font_size='20' h_position='30' v_position='20'/>"));
    std::vector<CTextLightWidget*> const labels = Widgets<CTextLightWidget>();
    ASSERT_EQ(1u, labels.size());
    Platform::Cocoa::PixelRect const place = PlaceOf(*labels.front());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kSkinHeight; ++y)
        for (int x = 0; x < kSkinWidth; ++x)
        {
            bool const within =
                x >= place.m_X && x < place.m_X + place.m_Width && y >= place.m_Y && y < place.m_Y + place.m_Height;
            (within ? inside : outside) += IsReddish(Pixel(x, y)) ? 1 : 0;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(0, outside);
}

TEST_F(CTextImageElementsTest, AParameterTextShowsTheValueAsItsAttributesSayAndFollowsIt)
{
    ASSERT_TRUE(Parse("<MODEL><PARAM id='rate' max='10' default='2.7' unit='Hz'/></MODEL><COLUMN>"
                      "<PARAM_TEXT param_id='rate'/><PARAM_TEXT param_id='rate' content='{value}' value_format='.0'/>"
                      "<PARAM_TEXT param_id='rate' width='120'/></COLUMN>"));
    std::vector<CGUIParamTextWidget*> const texts = Widgets<CGUIParamTextWidget>();
    ASSERT_EQ(3u, texts.size());
    EXPECT_STREQ("2.7 Hz", texts[0]->GetTextViewer().GetValue());
    EXPECT_STREQ("3", texts[1]->GetTextViewer().GetValue());
    EXPECT_EQ(texts[0]->GetTextDrawer().MeasureText(0, nullptr), texts[0]->GetSize());
    EXPECT_EQ(120, texts[2]->GetSize().GetWidth());
    for (CGUIParamTextWidget* const text : texts)
        EXPECT_FALSE(text->GetBehaviorFlag());

    Find<ModelObjects::CParam>("rate")->SetValue(4.2);
    EXPECT_STREQ("4.2 Hz", texts[0]->GetTextViewer().GetValue());
    EXPECT_STREQ("4", texts[1]->GetTextViewer().GetValue());
}

TEST_F(CTextImageElementsTest, PicturesTakeTheirSizeFromTheImageTheSkinOrTheLayout)
{
    WriteFrames("picture.png", {kPictureColour});
    struct Case
    {
        char const* attributes;
        C2DSize size;
        int drawMode;
        // Whether the picture covers the widget to its bottom right corner.
        bool filled = true;
    };
    Case const cases[] = {
        {"", {20, 20}, 0},
        {"width='50' height='10'", {50, 10}, 0, false},
        // A tiled picture without a width takes the one its row gives it, none without a flex.
        {"repeat='true' height='20' flex='1'", {kSkinWidth, 20}, 1},
        {"repeat='true' height='20'", {0, 20}, 1},
        {"repeat='true' width='50' height='20'", {50, 20}, 1},
        {"stretch='true'", {20, 20}, 2},
        {"stretch='true' width='50'", {50, 20}, 2},
        // Stretched, and sized as a tiled one is.
        {"repeat='true' stretch='true' height='20' flex='1'", {kSkinWidth, 20}, 2},
        {"repeat='True'", {20, 20}, 0},
    };
    std::string content = "<COLUMN>";
    for (Case const& c : cases)
        content += std::string("<ROW width='") + std::to_string(kSkinWidth) + "'><IMAGE image='picture.png' " +
                   c.attributes + "/></ROW>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CBitmapLightWidget*> const pictures = Widgets<CBitmapLightWidget>();
    ASSERT_EQ(std::size(cases), pictures.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(c.size, pictures[index]->GetSize());
        EXPECT_EQ(c.drawMode, pictures[index]->GetImageDrawer().GetDrawMode());
        EXPECT_FALSE(pictures[index]->GetBehaviorFlag());
        Platform::Cocoa::PixelRect const place = PlaceOf(*pictures[index]);
        if (place.m_Width == 0)
            continue;
        EXPECT_EQ(kPictureColour, Pixel(place.m_X, place.m_Y));
        EXPECT_EQ(c.filled, kPictureColour == Pixel(place.m_X + place.m_Width - 1, place.m_Y + place.m_Height - 1));
    }
}

// The colour of a group box piece.
std::uint32_t PieceColour(int piece)
{
    return 0x1C0000U * static_cast<std::uint32_t>(piece + 1) | 0x40U;
}

// The nine pieces of "box.png" in the folder, each of 10 by 10 pixels in its own colour.
void WritePieces(Vela::Testing::CTemporaryFolder const& folder)
{
    char const* const suffixes[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                    "_right",    "_bottom_left", "_bottom",    "_bottom_right"};
    for (int piece = 0; piece < 9; ++piece)
    {
        Vela::Testing::CPNGPicture picture;
        picture.width = 10;
        picture.height = 10;
        std::uint32_t const colour = PieceColour(piece);
        for (int pixel = 0; pixel < 10 * 10; ++pixel)
            picture.samples.insert(picture.samples.end(),
                                   {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                    static_cast<std::uint8_t>(colour)});
        ASSERT_TRUE(Vela::Testing::WritePNG(folder / (std::string("box") + suffixes[piece] + ".png"), picture));
    }
}

TEST_F(CTextImageElementsTest, AGroupBoxLaysItsPiecesOutOverTheSizeGivenOrTheOneItsRowGivesIt)
{
    WritePieces(m_Folder);
    ASSERT_TRUE(Parse("<COLUMN><IMAGE_GROUP_BOX image='box.png' width='100' height='60'/>"
                      "<ROW width='" +
                      std::to_string(kSkinWidth) +
                      "'><IMAGE_GROUP_BOX image='box.png' height='60' flex='1' stretch='true'/></ROW></COLUMN>"));
    std::vector<CGUIImageGroupBox*> const boxes = Widgets<CGUIImageGroupBox>();
    ASSERT_EQ(2u, boxes.size());
    struct Case
    {
        C2DSize size;
        int fillMode;
    };
    Case const cases[] = {{{100, 60}, 1}, {{kSkinWidth, 60}, 2}};
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(index);
        CGUIImageGroupBox& box = *boxes[index];
        int const width = cases[index].size.GetWidth();
        EXPECT_EQ(cases[index].size, box.GetSize());
        EXPECT_EQ(cases[index].fillMode, box.GetGraphics().GetFillMode());
        EXPECT_FALSE(box.GetBehaviorFlag());
        EXPECT_EQ(Vela::Core::C2DPoint(width - 10, 50), box.GetGraphics().GetPieceOrigin(8));
        Platform::Cocoa::PixelRect const place = PlaceOf(box);
        EXPECT_EQ(PieceColour(0), Pixel(place.m_X, place.m_Y));
        EXPECT_EQ(PieceColour(1), Pixel(place.m_X + 10, place.m_Y));
        EXPECT_EQ(PieceColour(4), Pixel(place.m_X + width / 2, place.m_Y + 30));
        EXPECT_EQ(PieceColour(7), Pixel(place.m_X + width - 11, place.m_Y + 59));
        EXPECT_EQ(PieceColour(8), Pixel(place.m_X + width - 10, place.m_Y + 50));
        EXPECT_EQ(PieceColour(8), Pixel(place.m_X + width - 1, place.m_Y + 59));
    }
}

TEST_F(CTextImageElementsTest, AClickOnAGroupBoxReachesTheButtonUnderIt)
{
    WritePieces(m_Folder);
    WriteFrames("button.png", {kPictureColour, kPictureColour});
    ASSERT_TRUE(Parse("<MODEL><PARAM id='bypass' type='boolean'/></MODEL>"
                      "<LAYER_STACK><IMAGE_PARAM_BUTTON param_id='bypass' image='button.png'/>"
                      "<IMAGE_GROUP_BOX image='box.png' width='40' height='40'/></LAYER_STACK>"));
    std::vector<CGUIImageParamButton*> const buttons = Widgets<CGUIImageParamButton>();
    ASSERT_EQ(1u, buttons.size());
    Click(*buttons.front());
    EXPECT_EQ(1.0, Find<Vela::AppEngine::ModelObjects::CParam>("bypass")->GetValue());
}
}
}
