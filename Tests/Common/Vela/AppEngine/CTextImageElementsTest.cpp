/*
 * Parses short skins made of text, image and edit box elements, shows them in a test window and
 * checks the widgets that result. Many tests build the skin from a table of cases, one element or
 * pair of elements per case, and then match widgets to cases by index, so the order in the skin
 * matters. Results are read from the widgets, from the pixels of the drawn surface and, for edit
 * boxes, from the native field. Pointer and key events stand in for the user, while recorders and
 * counters show whether a model value changed within a single edit gesture.
 */
#include "Vela/AppEngine/SkinUI/CTextImageElements.h"

#include "../DataModel/GUIWidgets/WidgetTestObjects.h"
#include "ModelReferences.h"
#include "ShownSkinTest.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/Graphics/CTextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Core;
using namespace Vela::DataModel::GUIWidgets;
using namespace Vela::GUI::LightWidgets;
using Platform::Cocoa::SpecialKey;
using Vela::DataModel::GUIWidgets::Testing::CCaptureCounter;
using Vela::Graphics::CRGBColor;
namespace PushableWidget = Vela::DataModel::GUIWidgets::PushableWidget;

// Packed as Pixel returns it: red in the high byte, then green, then blue.
std::uint32_t constexpr kPictureColour = 0x30A040U;

// Accepts strong red with little green or blue. Pure 0xFF0000 passes, while 0xFF8080, red half
// blended into white, does not, so faint glyph edges are not counted.
bool IsReddish(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFFU) > 0x80U && ((pixel >> 8) & 0xFFU) < 0x60U && (pixel & 0xFFU) < 0x60U;
}

bool WrapsWords(Vela::Graphics::CTextDrawer const& drawer)
{
    return (drawer.GetTextFormat().m_Flags & Vela::Graphics::CTextFormat::kWordBreak) != 0;
}

// Records, for each change of a model value, the value's text and whether the skin was inside
// an edit gesture.
template <class Object>
class CChangeRecorder
{
public:
    // The object must outlive the recorder, because the destructor goes back to it to remove the
    // command. m_Command is declared last but is already initialized when the constructor's body
    // registers it.
    CChangeRecorder(Object& object, ISkinUI& skin)
        : m_Object(object)
        , m_Skin(skin)
    {
        m_Object.GetValueChangedEventProvider().AddCommand(&m_Command);
    }
    ~CChangeRecorder() { m_Object.GetValueChangedEventProvider().RemoveCommand(&m_Command); }
    // The provider is given the address of m_Command, and the command is bound to this object, so
    // a recorder has to stay where it was built.
    CChangeRecorder(CChangeRecorder const&) = delete;
    CChangeRecorder& operator=(CChangeRecorder const&) = delete;

    // Hands over the changes and leaves the list empty, so the next call returns just what
    // happened since this one.
    std::vector<std::string> Take() { return std::exchange(m_Changes, {}); }

private:
    void OnChange()
    {
        std::ostringstream change;
        // The value is read at the moment of the change, so typing "ab" with a write per key gives
        // "a in a gesture" and then "ab in a gesture". The gesture asked about is the skin's, not
        // the object's own.
        change << m_Object.GetValue() << (m_Skin.IsCaptured() ? " in a gesture" : " outside a gesture");
        m_Changes.push_back(change.str());
    }

    Object& m_Object;
    ISkinUI& m_Skin;
    std::vector<std::string> m_Changes;
    Vela::Core::TCommand<CChangeRecorder> m_Command{&CChangeRecorder::OnChange, this};
};

class CTextImageElementsTest : public Vela::AppEngine::Testing::CShownSkinTest
{
protected:
    // The skin model of the edit tests: a string and a parameter.
    static constexpr char const* kModel =
        "<MODEL><STRING id='s' default='hello'/><PARAM id='p' min='0' max='10' default='0'/></MODEL>";

    void SetUp() override
    {
        CShownSkinTest::SetUp();
        // Cocoa sends key events to the key window, and the edit tests type into fields of this
        // one. The base set-up runs first because m_Host is used here.
        Vela::AppEngine::Testing::SendTo<void>(m_Host.Get(), "makeKeyWindow");
    }

    // The field takes the keys.
    void Focus(Vela::GUI::Widgets::CTextEditBoxBase const& box) const
    {
        using Vela::AppEngine::Testing::SendTo;
        // Passing the focus through the parent view takes it away from the field that had it,
        // which ends that field's editing. Focusing the box is then a fresh start, even when the
        // same box is focused twice in one test.
        SendTo<Platform::ObjC::Bool>(m_Host.Get(), "makeFirstResponder:", m_Parent.GetNativeView());
        SendTo<Platform::ObjC::Bool>(m_Host.Get(), "makeFirstResponder:", box.GetNativeView());
    }
    static std::string FieldText(Vela::GUI::Widgets::CTextEditBoxBase const& box)
    {
        using Vela::AppEngine::Testing::SendTo;
        // Copied into a std::string at once, since the characters belong to the Cocoa string and
        // last no longer than it does.
        return SendTo<char const*>(SendTo<Platform::ObjC::Object*>(box.GetNativeView(), "stringValue"), "UTF8String");
    }
    // The colour of the field's pixel a little inside its top left corner.
    std::uint32_t FieldPixel(Vela::GUI::Widgets::CTextEditBoxBase const& box) const
    {
        // Turns a screen position into one on the surface by subtracting the surface's origin. For
        // a box at x 110 on a surface at x 100, the pixel read is at 110 - 100 + 4 = 14.
        C2DPoint const screen = box.GetScreenPosition();
        return Pixel(screen.GetX() - m_Surface->GetGeometry().m_X + 4,
                     screen.GetY() - m_Surface->GetGeometry().m_Y + 4);
    }

    // This and S() dereference the result of the lookup, so they need a parsed skin that declares
    // 'p' and 's', as kModel does.
    ModelObjects::CParam& P() { return *Find<ModelObjects::CParam>("p"); }
    ModelObjects::CString& S() { return *Find<ModelObjects::CString>("s"); }
};

TEST_F(CTextImageElementsTest, PreParsingReferencesTheTextsStringAndParameter)
{
    ASSERT_TRUE(PreParse("<TEXT string_id='title' id='text1'/><PARAM_TEXT param_id='rate'/>"
                         "<IMAGE id='picture' image='nothing.png'/><TEXT_FIELD string_id='name'/>"
                         "<TEXT_EDIT_BOX string_id='comment'/><PARAM_TEXT_CONTROL param_id='depth'/>"
                         "<PARAM_TEXT_EDIT_BOX param_id='mix'/>"));
    // The last two names asked about, text1 and picture, are the elements' own ids. They are
    // absent from the result, because an id of that kind refers to nothing in the model.
    EXPECT_EQ((std::vector<std::string>{"title", "rate", "name", "comment", "depth", "mix"}),
              Vela::AppEngine::Testing::Referenced(
                  Model().GetExposure(), {"title", "rate", "name", "comment", "depth", "mix", "text1", "picture"}));
}

TEST_F(CTextImageElementsTest, LabelsShowTheirValueAndLetClicksThrough)
{
    struct Case
    {
        char const* attributes;
        char const* shown;
        bool mouseSensitive = false;
    };
    // The flag is off unless mouse_sensitive is 'true', which is what lets clicks through a label.
    // The $GREETING$ case takes its text from the VARIABLE placed ahead of the column.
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
    // Checked with ASSERT because the loop below uses the case index on the labels.
    ASSERT_EQ(std::size(cases), labels.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].attributes);
        EXPECT_STREQ(cases[index].shown, labels[index]->GetText().GetValue());
        EXPECT_EQ(cases[index].mouseSensitive, labels[index]->GetBehaviorFlag());
    }
}

TEST_F(CTextImageElementsTest, ATextOfAStringShowsTheStringAndFollowsIt)
{
    // The value 'Wrong' must not show: the string named by string_id takes precedence over a
    // literal value.
    ASSERT_TRUE(Parse("<MODEL><STRING id='s' default='hello'/></MODEL>"
                      "<ROW><TEXT string_id='s' value='Wrong'/><TEXT value='Rate'/></ROW>"));
    EXPECT_EQ(std::vector<std::string>{}, Messages(Vela::Core::IMessageLog::kError));
    // A TEXT with a string_id becomes a string viewer and not a text label, so each of the two
    // searches in this test finds one widget.
    std::vector<CGUIStringViewer*> const viewers = Widgets<CGUIStringViewer>();
    ASSERT_EQ(1u, viewers.size());
    CGUIStringViewer& viewer = *viewers.front();
    EXPECT_STREQ("hello", viewer.GetStringViewer().GetValue());
    EXPECT_FALSE(viewer.GetBehaviorFlag());
    // Sized to its text, on one line, beside the label of the row.
    C2DSize const measured = viewer.GetTextDrawer().MeasureText(0, nullptr);
    ASSERT_GT(measured.GetWidth(), 0);
    EXPECT_EQ(measured, viewer.GetSize());
    std::vector<CTextLightWidget*> const labels = Widgets<CTextLightWidget>();
    ASSERT_EQ(1u, labels.size());
    EXPECT_STREQ("Rate", labels[0]->GetText().GetValue());
    EXPECT_EQ(PlaceOf(viewer).m_Y, PlaceOf(*labels[0]).m_Y);
    EXPECT_GE(PlaceOf(*labels[0]).m_X, PlaceOf(viewer).m_X + PlaceOf(viewer).m_Width);

    auto* const string = Find<ModelObjects::CString>("s");
    ASSERT_NE(nullptr, string);
    string->SetValue("bye");
    Display();
    EXPECT_STREQ("bye", viewer.GetStringViewer().GetValue());
    // The text sized itself to the string bound after it was built, and keeps following it.
    string->SetValue("hello and goodbye");
    Display();
    // Measured again, because the drawer now holds the longer text; comparing with the first size
    // would not show that the widget followed it.
    EXPECT_EQ(viewer.GetTextDrawer().MeasureText(0, nullptr), viewer.GetSize());
    EXPECT_GT(viewer.GetSize().GetWidth(), measured.GetWidth());
}

TEST_F(CTextImageElementsTest, ATextOfAnUnknownStringFailsTheLinkPassAndKeepsThePlaceholder)
{
    // The widget is built before the link pass looks up its string. The parse therefore fails, yet
    // the viewer exists and can be examined.
    EXPECT_FALSE(Parse("<TEXT string_id='nope'/>"));
    EXPECT_EQ((std::vector<std::string>{"nope: Unknown identifier (object does not exist).",
                                        "Fatal error: skin parsing failed"}),
              Messages(Vela::Core::IMessageLog::kError));
    std::vector<CGUIStringViewer*> const viewers = Widgets<CGUIStringViewer>();
    ASSERT_EQ(1u, viewers.size());
    // Compares addresses, so the viewer has to be on the model's own placeholder and not merely on
    // a string with equal text.
    EXPECT_EQ(&Model().GetPlaceholderString().GetInfo(), &viewers.front()->GetStringViewer().GetInfo());
}

TEST_F(CTextImageElementsTest, ATextWithoutWidthIsSizedToItsTextOnOneLine)
{
    ASSERT_TRUE(Parse("<COLUMN><TEXT value='Rate and depth'/><TEXT value='Rate and depth' word_break='true'/>"
                      "<TEXT value='Rate and depth' width='150' height='30' word_break='true'/>"
                      "<TEXT value='Rate and depth' height='30'/></COLUMN>"));
    std::vector<CTextLightWidget*> const labels = Widgets<CTextLightWidget>();
    ASSERT_EQ(4u, labels.size());
    // The four labels have the same text and font, so the measure of the first serves as the
    // reference for the others.
    C2DSize const measured = labels[0]->GetTextDrawer().MeasureText(0, nullptr);
    ASSERT_GT(measured.GetWidth(), 0);
    ASSERT_GT(measured.GetHeight(), 0);
    EXPECT_EQ(measured, labels[0]->GetSize());
    // Word breaks would put each word on a line of its own.
    EXPECT_EQ(measured, labels[1]->GetSize());
    EXPECT_FALSE(WrapsWords(labels[1]->GetTextDrawer()));
    EXPECT_EQ(C2DSize(150, 30), labels[2]->GetSize());
    // Word breaking takes effect here because a width is given. Without one, as in the second
    // label, the attribute is dropped and the text stays on one line.
    EXPECT_TRUE(WrapsWords(labels[2]->GetTextDrawer()));
    // Width and height are settled separately: the missing width is measured, the given height of
    // 30 is kept.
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
            // The right and bottom edges are exclusive: a cell at x 30 that is 40 wide covers
            // columns 30 to 69.
            bool const within =
                x >= place.m_X && x < place.m_X + place.m_Width && y >= place.m_Y && y < place.m_Y + place.m_Height;
            (within ? inside : outside) += IsReddish(Pixel(x, y)) ? 1 : 0;
        }
    // Without a minimum inside, a label that drew nothing would also pass the check for nothing
    // outside.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(0, outside);
}

TEST_F(CTextImageElementsTest, AParameterTextShowsTheValueAsItsAttributesSayAndFollowsIt)
{
    // By default the text is the value with its unit, "2.7 Hz". The content '{value}' drops the
    // unit, and the format '.0' rounds to whole numbers, so 2.7 shows as 3 and, later, 4.2 as 4.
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

    // No Display call follows: the texts have to be up to date as soon as the value is set.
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
    // Draw mode 0 paints the picture once, 1 repeats it and 2 stretches it; when both attributes
    // are 'true', stretching wins for drawing. 'True' with a capital does not count as true. In
    // the second case the 20 pixel wide picture leaves the rest of a 50 pixel widget bare, hence
    // the false.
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
    // A row of the full skin width for each picture gives flex='1' a known width to fill and keeps
    // the cases from affecting one another's size.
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
        // The tiled picture without width or flex is 0 wide and has no pixel to sample; its size
        // and draw mode were checked above.
        if (place.m_Width == 0)
            continue;
        EXPECT_EQ(kPictureColour, Pixel(place.m_X, place.m_Y));
        // Samples the last pixel of the widget. For the 50 by 10 case that is column 49, past the
        // picture's last column, 19.
        EXPECT_EQ(c.filled, kPictureColour == Pixel(place.m_X + place.m_Width - 1, place.m_Y + place.m_Height - 1));
    }
}

// The colour of a group box piece.
std::uint32_t PieceColour(int piece)
{
    // The piece number goes into the red byte: piece 0 gives 0x1C0040 and piece 8 gives 0xFC0040.
    // Nine is the most that fits, since a tenth step would run past the byte.
    return 0x1C0000U * static_cast<std::uint32_t>(piece + 1) | 0x40U;
}

// The nine pieces of "box.png" in the folder, each of 10 by 10 pixels in its own colour.
void WritePieces(Vela::Testing::CTemporaryFolder const& folder)
{
    // The order is row by row and gives the pieces their numbers: 0 is the top left, 4 the centre
    // and 8 the bottom right. The tests use these numbers both for colours and for piece origins.
    char const* const suffixes[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                    "_right",    "_bottom_left", "_bottom",    "_bottom_right"};
    for (int piece = 0; piece < 9; ++piece)
    {
        Vela::Testing::CPNGPicture picture;
        picture.width = 10;
        picture.height = 10;
        std::uint32_t const colour = PieceColour(piece);
        // Three samples per pixel, in the order red, green, blue. The casts keep the low byte of
        // each shifted value.
        for (int pixel = 0; pixel < 10 * 10; ++pixel)
            picture.samples.insert(picture.samples.end(),
                                   {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                    static_cast<std::uint8_t>(colour)});
        // ASSERT_TRUE leaves the function with a plain return, so this helper has to return void.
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
    // Mode 1 is what a box has without stretch, and mode 2 comes from stretch='true'. The second
    // box has no width of its own and gets the row's through flex.
    Case const cases[] = {{{100, 60}, 1}, {{kSkinWidth, 60}, 2}};
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(index);
        CGUIImageGroupBox& box = *boxes[index];
        int const width = cases[index].size.GetWidth();
        EXPECT_EQ(cases[index].size, box.GetSize());
        EXPECT_EQ(cases[index].fillMode, box.GetGraphics().GetFillMode());
        EXPECT_FALSE(box.GetBehaviorFlag());
        // Piece 8 is 10 by 10 and sits in the bottom right corner, so its origin is 10 short of
        // both sides: (90, 50) for the box of 100 by 60.
        EXPECT_EQ(Vela::Core::C2DPoint(width - 10, 50), box.GetGraphics().GetPieceOrigin(8));
        Platform::Cocoa::PixelRect const place = PlaceOf(box);
        EXPECT_EQ(PieceColour(0), Pixel(place.m_X, place.m_Y));
        EXPECT_EQ(PieceColour(1), Pixel(place.m_X + 10, place.m_Y));
        EXPECT_EQ(PieceColour(4), Pixel(place.m_X + width / 2, place.m_Y + 30));
        // This sample and the next two lie on either side of a seam and at the far corner. In the
        // 100 wide box, column 89 is the last of the bottom edge, 90 the first of the corner piece
        // and 99 its last.
        EXPECT_EQ(PieceColour(7), Pixel(place.m_X + width - 11, place.m_Y + 59));
        EXPECT_EQ(PieceColour(8), Pixel(place.m_X + width - 10, place.m_Y + 50));
        EXPECT_EQ(PieceColour(8), Pixel(place.m_X + width - 1, place.m_Y + 59));
    }
}

TEST_F(CTextImageElementsTest, AClickOnAGroupBoxReachesTheButtonUnderIt)
{
    WritePieces(m_Folder);
    WriteFrames("button.png", {kPictureColour, kPictureColour});
    // The group box comes second in the stack and so lies over the button. A press gets to the
    // button because the box, with its behaviour flag off, does not take it.
    ASSERT_TRUE(Parse("<MODEL><PARAM id='bypass' type='boolean'/></MODEL>"
                      "<LAYER_STACK><IMAGE_PARAM_BUTTON param_id='bypass' image='button.png'/>"
                      "<IMAGE_GROUP_BOX image='box.png' width='40' height='40'/></LAYER_STACK>"));
    std::vector<CGUIImageParamButton*> const buttons = Widgets<CGUIImageParamButton>();
    ASSERT_EQ(1u, buttons.size());
    Click(*buttons.front());
    EXPECT_EQ(1.0, Find<Vela::AppEngine::ModelObjects::CParam>("bypass")->GetValue());
}

TEST_F(CTextImageElementsTest, AClickedTextFieldOpensTheStringPanelWhereTypingWritesTheStringInOneSkinGesture)
{
    ASSERT_TRUE(Parse(std::string(kModel) + "<TEXT_FIELD string_id='s'/>"));
    std::vector<CGUIStringEditableViewer*> const fields = Widgets<CGUIStringEditableViewer>();
    ASSERT_EQ(1u, fields.size());
    CGUIStringEditableViewer& field = *fields.front();
    // Unlike a TEXT bound to the same string, the field takes the mouse, since a click is what
    // opens its editor.
    EXPECT_TRUE(field.GetBehaviorFlag());
    EXPECT_STREQ("hello", field.GetStringControl().GetValue());
    EXPECT_EQ(field.GetTextDrawer().MeasureText(0, nullptr), field.GetSize());

    // Created before the click so that it sees the whole gesture, from the opening of the panel to
    // the Return key.
    CCaptureCounter skin(m_Window.m_Data);
    std::size_t const surfaces = m_WindowSystem->GetTopLevelSurfaces().size();
    Click(field);
    ASSERT_NE(nullptr, field.GetEditor());
    ASSERT_EQ(surfaces + 1, m_WindowSystem->GetTopLevelSurfaces().size());
    // The click added one surface, and the newest is last in the list. The keys are sent to that
    // surface and not to the skin's.
    Platform::Cocoa::CMemorySurface* const panel = m_WindowSystem->GetTopLevelSurfaces().back();
    Type("name", panel);
    PressKey(SpecialKey::Return, panel);
    EXPECT_STREQ("name", S().GetValue());
    EXPECT_EQ("1/1", skin.Take());
    Display();
}

TEST_F(CTextImageElementsTest, AParameterTextControlsStateColoursDefaultOneToAnother)
{
    struct Case
    {
        char const* attributes;
        // Disabled, normal, focus, hover, pushed.
        std::uint32_t colours[5];
    };
    std::uint32_t const style = 0x0000FFU;
    // A missing colour falls back along a chain: hover to normal, focus to hover, pushed to focus.
    // Given just a hover colour, focus and pushed turn red too; given just a focus colour, pushed
    // follows it while hover keeps the style's blue. A colour without '#' is ignored, so the last
    // case equals the first.
    Case const cases[] = {
        {"", {style, style, style, style, style}},
        {"text_color_hover='#FF0000'", {style, style, 0xFF0000U, 0xFF0000U, 0xFF0000U}},
        {"text_color_focus='#00FF00'", {style, style, 0x00FF00U, style, 0x00FF00U}},
        {"text_color_disabled='#808080' text_color_hover='#FF0000' text_color_pushed='#FFFF00'",
         {0x808080U, style, 0xFF0000U, 0xFF0000U, 0xFFFF00U}},
        {"text_color_hover='FF0000'", {style, style, style, style, style}},
    };
    std::string content = kModel;
    content += "<COLUMN text_color='#0000FF'>";
    for (Case const& c : cases)
        content += std::string("<PARAM_TEXT_CONTROL param_id='p' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CGUIParamTextControl*> const controls = Widgets<CGUIParamTextControl>();
    ASSERT_EQ(std::size(cases), controls.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].attributes);
        for (int state = PushableWidget::kDisabled; state <= PushableWidget::kPushed; ++state)
        {
            CRGBColor const colour = controls[index]->GetGraphics().GetStateTextColor(state);
            // The state number is the index into the table, so the columns have to stay in the
            // order of the state constants, starting with kDisabled.
            std::uint32_t const expected = cases[index].colours[state];
            EXPECT_EQ(CRGBColor(static_cast<unsigned char>(expected >> 16), static_cast<unsigned char>(expected >> 8),
                                static_cast<unsigned char>(expected)),
                      colour)
                << "state " << state;
        }
    }
}

TEST_F(CTextImageElementsTest, AParameterTextControlIsDraggedOverItsPixelRangeInOneSkinGesture)
{
    // The third control spells its values with capitals. They are not recognised, so it keeps the
    // defaults, a vertical drag and no reset key.
    ASSERT_TRUE(Parse(std::string(kModel) +
                      "<COLUMN><PARAM_TEXT_CONTROL param_id='p' pixel_range='100' orientation='horizontal'/>"
                      "<PARAM_TEXT_CONTROL param_id='p' reset_modifier_key='ctrl' width='80'/>"
                      "<PARAM_TEXT_CONTROL param_id='p' orientation='Horizontal' reset_modifier_key='Ctrl'/>"
                      "</COLUMN>"));
    std::vector<CGUIParamTextControl*> const controls = Widgets<CGUIParamTextControl>();
    ASSERT_EQ(3u, controls.size());
    CGUIParamTextControl& dragged = *controls[0];
    EXPECT_TRUE(dragged.GetBehaviorFlag());
    EXPECT_EQ(&P(), &dragged.GetControl().GetParam());
    EXPECT_TRUE(dragged.GetMouseControl().IsHorizontal());
    EXPECT_DOUBLE_EQ(100.0, dragged.GetMouseControl().GetPixelRange());
    EXPECT_EQ(0, dragged.GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(dragged.GetGraphics().GetTextDrawer().MeasureText(0, nullptr), dragged.GetSize());
    // 'ctrl' is stored as 2; the controls without a recognised key hold 0.
    EXPECT_EQ(2, controls[1]->GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(80, controls[1]->GetSize().GetWidth());
    EXPECT_FALSE(controls[2]->GetMouseControl().IsHorizontal());
    EXPECT_EQ(0, controls[2]->GetMouseControl().GetResetModifierKey());

    CCaptureCounter skin(m_Window.m_Data);
    Platform::Cocoa::PixelRect const place = PlaceOf(dragged);
    C2DPoint const start(place.m_X + place.m_Width / 2, place.m_Y + place.m_Height / 2);
    // Moves the pointer onto the control before the press, as a real mouse would.
    DeliverAt(Platform::Cocoa::InputKind::PointerMotion, start);
    DeliverAt(Platform::Cocoa::InputKind::PointerPress, start);
    // The pixel range of 100 spans the parameter's 0 to 10, so 50 pixels to the right add 5 and
    // 100 pixels reach the maximum.
    DeliverAt(Platform::Cocoa::InputKind::PointerMotion, {start.GetX() + 50, start.GetY()});
    EXPECT_NEAR(5.0, P().GetValue(), 1e-9);
    DeliverAt(Platform::Cocoa::InputKind::PointerMotion, {start.GetX() + 100, start.GetY()});
    DeliverAt(Platform::Cocoa::InputKind::PointerRelease, {start.GetX() + 100, start.GetY()});
    EXPECT_DOUBLE_EQ(10.0, P().GetValue());
    // The two moves belong to one press, so the skin sees one gesture and not one per change.
    EXPECT_EQ("1/1", skin.Take());
    // The second control was not touched, but it shows the same parameter and has to display the
    // same text.
    EXPECT_STREQ(controls[1]->GetTextViewer().GetValue(), dragged.GetTextViewer().GetValue());
}

TEST_F(CTextImageElementsTest, EditBoxesTakeTheirSizeFromTheSkinWithNegativeSidesEmpty)
{
    struct Case
    {
        char const* attributes;
        C2DSize size;
    };
    // The defaults are 100 by 20. A width of -1 counts as not given and yields 100, while other
    // negative sides, such as -20 or -3, become 0.
    Case const cases[] = {
        {"", {100, 20}},
        {"width='-20'", {0, 20}},
        {"width='60' height='-3'", {60, 0}},
        {"width='-1' height='30'", {100, 30}},
    };
    std::string content = std::string(kModel) + "<COLUMN>";
    // Each case adds one box of either kind with the same attributes, so one index serves both
    // lists.
    for (Case const& c : cases)
        content += std::string("<TEXT_EDIT_BOX string_id='s' ") + c.attributes +
                   "/><PARAM_TEXT_EDIT_BOX param_id='p' " + c.attributes + "/>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CGUISysStringEditBox*> const strings = NativeWidgets<CGUISysStringEditBox>();
    std::vector<CGUISysParamTextEditBox*> const params = NativeWidgets<CGUISysParamTextEditBox>();
    ASSERT_EQ(std::size(cases), strings.size());
    ASSERT_EQ(std::size(cases), params.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].attributes);
        EXPECT_EQ(cases[index].size, strings[index]->GetSize());
        EXPECT_EQ(cases[index].size, params[index]->GetSize());
        EXPECT_EQ("hello", FieldText(*strings[index]));
    }
}

TEST_F(CTextImageElementsTest, OnlyTheExactTrueWritesTheStringAtEveryKeystroke)
{
    struct Case
    {
        char const* value;
        std::vector<std::string> whileTyping;
    };
    // 'True' is not recognised, so typing into that box leaves the string alone until Return. With
    // 'true' the string is written after each key.
    Case const cases[] = {
        {"True", {}},
        {"true", {"a in a gesture", "ab in a gesture"}},
    };
    std::string content = std::string(kModel) + "<COLUMN>";
    for (Case const& c : cases)
        content += std::string("<TEXT_EDIT_BOX string_id='s' change_on_type='") + c.value + "'/>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CGUISysStringEditBox*> const boxes = NativeWidgets<CGUISysStringEditBox>();
    ASSERT_EQ(std::size(cases), boxes.size());
    CChangeRecorder<ModelObjects::CString> changes(S(), m_Window.m_Data);
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].value);
        // Both boxes edit the same string, so it is emptied for each case. The Take that follows
        // discards the change recorded for this, which is not part of the typing.
        S().SetValue("");
        changes.Take();
        Focus(*boxes[index]);
        Type("ab");
        EXPECT_EQ(cases[index].whileTyping, changes.Take());
        PressKey(SpecialKey::Return);
        EXPECT_STREQ("ab", S().GetValue());
        std::vector<std::string> const atTheEnd = changes.Take();
        // The box that writes on typing has already stored "ab", so Return brings no further
        // change. The other box makes its one write here.
        EXPECT_EQ(cases[index].whileTyping.empty() ? std::vector<std::string>{"ab in a gesture"}
                                                   : std::vector<std::string>{},
                  atTheEnd);
    }
}

TEST_F(CTextImageElementsTest, AValueTypedIntoAParameterEditBoxIsWrittenOnceInOneSkinGesture)
{
    // With the unit left out and no decimals, the field shows plain "0" and later "7", which the
    // checks compare exactly.
    ASSERT_TRUE(Parse(std::string(kModel) + "<PARAM_TEXT_EDIT_BOX param_id='p' content='{value}' value_format='.0'/>"));
    std::vector<CGUISysParamTextEditBox*> const boxes = NativeWidgets<CGUISysParamTextEditBox>();
    ASSERT_EQ(1u, boxes.size());
    CGUISysParamTextEditBox& box = *boxes.front();
    EXPECT_EQ("0", FieldText(box));
    CChangeRecorder<ModelObjects::CParam> changes(P(), m_Window.m_Data);
    // Two counters, because the edit has to open one gesture on the skin and one on the parameter.
    CCaptureCounter skin(m_Window.m_Data);
    CCaptureCounter param(P());

    Focus(box);
    Type("7");
    // Typing alone changes nothing in the model; the write waits for Return.
    EXPECT_EQ(std::vector<std::string>{}, changes.Take());
    PressKey(SpecialKey::Return);
    EXPECT_EQ(std::vector<std::string>{"7 in a gesture"}, changes.Take());
    EXPECT_EQ("1/1", skin.Take());
    EXPECT_EQ("1/1", param.Take());
    EXPECT_FALSE(m_Window.m_Data.IsCaptured());

    // Text that reads as no value leaves the parameter and shows it again.
    Focus(box);
    Type("abc");
    PressKey(SpecialKey::Return);
    EXPECT_DOUBLE_EQ(7.0, P().GetValue());
    EXPECT_EQ(std::vector<std::string>{}, changes.Take());
    // The field is checked as well as the parameter: after the rejected text it has to show the
    // kept value, 7, and not "abc".
    EXPECT_EQ("7", FieldText(box));
}

TEST_F(CTextImageElementsTest, OnlyTheExactFalseTakesTheEdgesOffAnEditBox)
{
    ASSERT_TRUE(Parse(std::string(kModel) + "<COLUMN><PARAM_TEXT_EDIT_BOX param_id='p' show_edges='false'/>"
                                            "<PARAM_TEXT_EDIT_BOX param_id='p' show_edges='False'/>"
                                            "<PARAM_TEXT_EDIT_BOX param_id='p'/></COLUMN>"));
    std::vector<CGUISysParamTextEditBox*> const boxes = NativeWidgets<CGUISysParamTextEditBox>();
    ASSERT_EQ(3u, boxes.size());
    using Vela::AppEngine::Testing::SendTo;
    // Asked of the Cocoa field itself, since that is what draws the border. The box with 'False'
    // keeps its edges, as does the box without the attribute.
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(boxes[0]->GetNativeView(), "isBordered"));
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(boxes[1]->GetNativeView(), "isBordered"));
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(boxes[2]->GetNativeView(), "isBordered"));
}

TEST_F(CTextImageElementsTest, TheBackgroundColourHoldsWhileEditingUnlessTheEditColourIsGiven)
{
    struct Case
    {
        char const* attributes;
        std::uint32_t atRest;
        std::uint32_t editing;
    };
    // Without an edit colour the resting background also serves while editing. An edit colour
    // given alone changes the field just for the time of the edit, and at rest the system's white
    // remains.
    Case const cases[] = {
        {"background_color='#000000'", 0x000000U, 0x000000U},
        {"background_color='#000000' background_edit_color='#202020'", 0x000000U, 0x202020U},
        // The system's text background.
        {"", 0xFFFFFFU, 0xFFFFFFU},
        {"background_edit_color='#202020'", 0xFFFFFFU, 0x202020U},
    };
    std::string content = std::string(kModel) + "<COLUMN>";
    // The edges are turned off so that the pixel near the corner shows the background and no
    // border.
    for (Case const& c : cases)
        content += std::string("<TEXT_EDIT_BOX string_id='s' show_edges='false' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CGUISysStringEditBox*> const boxes = NativeWidgets<CGUISysStringEditBox>();
    ASSERT_EQ(std::size(cases), boxes.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(c.atRest, FieldPixel(*boxes[index]));
        Focus(*boxes[index]);
        // A typed character makes sure that the field is being edited when its colour is read.
        // Pixels come from the drawn surface, so Display has to run before each new reading.
        Type("x");
        Display();
        EXPECT_EQ(c.editing, FieldPixel(*boxes[index]));
        PressKey(SpecialKey::Return);
        Display();
        // Return has ended the edit, so the resting colour must be back, also in the cases with an
        // edit colour.
        EXPECT_EQ(c.atRest, FieldPixel(*boxes[index]));
    }
}
}
}
