/*
 * Runs the skin handler's loaders for pictures, state pictures, cursors, text layout and font
 * files, and checks what they return, draw and log. A test writes files into a temporary skin
 * folder, then parses a small skin whose PROBE elements call back into the test with real parsed
 * attributes. The callback calls the loader and hands results out through captured locals, which
 * the test compares after the parse. Log, parser and handler are shared by a test's cases, so the
 * log is cleared before a parse, and settings kept elsewhere are set again for each case.
 */
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"

#include "CSkinFolderTest.h"
#include "Platform/Graphics/FontFaces.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Vela/GUI/CCursor.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CDrawSurface.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CImageCatalog.h"
#include "Vela/Graphics/CTextDrawer.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/NativeFonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using namespace Vela::Graphics;
using Vela::AppEngine::CSkinFiles;
using Vela::Containers::IConstNamedAttributes;
using namespace Vela::DataModel::GUIWidgets::PushableWidget;

// Ends with a slash because file names are appended to it as they are.
std::string const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// Runs a test's function on the attributes of each PROBE element.
class CProbeHandler : public Vela::AppEngine::CSkinParser::COpenElementHandler
{
public:
    explicit CProbeHandler(std::function<bool(IConstNamedAttributes const&)> run)
        : m_Run(std::move(run))
    {
    }
    bool Execute(IConstNamedAttributes const& attributes) override { return m_Run(attributes); }

private:
    // The tests' lambdas capture locals by reference, so they may run only while those locals
    // live. Each test registers a new function before it parses PROBE elements again.
    std::function<bool(IConstNamedAttributes const&)> m_Run;
};

// Skin data that writes down the font files it is handed.
class CFontFilesSkinData : public Vela::AppEngine::CGUISkinData
{
public:
    using CGUISkinData::CGUISkinData;
    void AddFontFile(char const* path) override
    {
        // Recorded whatever the base class makes of the file, so a font that cannot be loaded is
        // listed too. A path refused earlier, such as one outside the skin folder, never gets
        // here.
        m_FontFiles.emplace_back(path);
        CGUISkinData::AddFontFile(path);
    }
    std::vector<std::string> m_FontFiles;
};

enum class EPicture
{
    // Written as plain RGB, with no alpha channel at all, rather than as RGBA with every alpha at
    // 255.
    kOpaque,
    // The left half fully transparent, the right half opaque.
    kAlpha,
};

// A 4 × 4 picture in one grey.
void WritePicture(std::string const& path, EPicture kind, std::uint8_t grey, int width = 4, int height = 4)
{
    // Samples go in row by row from the top, three bytes a pixel or four with alpha, so a 4 × 4
    // picture takes 48 or 64 bytes. With alpha at width 4, columns 0 and 1 get 0 and columns 2 and
    // 3 get 255; the hit tests on states rely on that split.
    Vela::Testing::CPNGPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = kind == EPicture::kAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            picture.samples.insert(picture.samples.end(), {grey, grey, grey});
            if (kind == EPicture::kAlpha)
                picture.samples.push_back(x < width / 2 ? 0 : 255);
        }
    // A failed ASSERT leaves only this function, which must return void for it to compile. The
    // calling test is marked as failed but carries on.
    ASSERT_TRUE(Vela::Testing::WritePNG(path, picture));
}

// A text source that never changes.
class CFixedText : public Vela::Core::TIConstValue<char const*>
{
public:
    // Keeps the pointer and not a copy, so the text must outlive this object; the tests pass
    // literals.
    explicit CFixedText(char const* text)
        : m_Text(text)
    {
    }
    char const* GetValue() const override { return m_Text; }
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override { return m_Changed; }

private:
    char const* m_Text;
    Vela::Core::CEventProvider m_Changed;
};

// A handler on the parser of a skin folder, with its own picture cache; PROBE elements run
// the loaders under test while the skin file is parsed, so that names resolve against its
// folder.
class SkinLoadersTest : public Vela::Testing::CSkinFolderTest
{
protected:
    // Runs after the fixture's members are built, so the handler and resources already exist when
    // the window system is installed. A failed ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    // Parses a skin of one PROBE element with the attributes, running the function on them;
    // the parse's answer.
    bool Probe(std::string const& attributes, std::function<bool(IConstNamedAttributes const&)> run)
    {
        // The answer is the parse's, not the loader's: a loader's result has to leave through the
        // function's captures. Clearing the log first means that the messages read afterwards
        // belong to this parse alone.
        parser.RegisterOpenElementHandler("PROBE", std::make_unique<CProbeHandler>(std::move(run)));
        log.Clear();
        return ParseRoot("<PROBE " + attributes + "/>");
    }

    // The skin folder is "skin" inside the temporary folder, so files written directly into the
    // temporary folder lie outside the skin and are reached from it with "../".
    std::string InSkin(std::string const& relative) const { return folder / ("skin/" + relative); }

    // Fonts resolve from the DejaVu Sans files only, whatever else the machine has.
    static bool PinFonts()
    {
        // With only the Sans files in use, a request for "DejaVu Serif" has to fall back to
        // "DejaVu Sans". The font tests assert the answer, because their comparisons mean nothing
        // without that pinning.
        return Platform::Graphics::UseFontFiles(
            {kDejaVuFolder + "DejaVuSans.ttf", kDejaVuFolder + "DejaVuSans-Bold.ttf"});
    }

    bool LoadFont(std::string const& attributes)
    {
        // LOAD_FONT is handled without a probe, so here the parse's answer does carry the loader's
        // success or failure. Messages and recorded paths are both emptied to keep one case from
        // showing up in the next.
        log.Clear();
        data.m_FontFiles.clear();
        return ParseRoot("<LOAD_FONT " + attributes + "/>");
    }

    // The family a font of that name resolves to, and the pixels of a text drawn in it.
    static std::string ResolvedFamily(char const* name)
    {
        // Asks the native font for its family instead of reading back the requested name, so a
        // fallback becomes visible.
        Vela::Graphics::CFontDescription description;
        description.SetName(name);
        description.SetHeight(16);
        Vela::Graphics::CFont const font(description);
        return Platform::Graphics::GetFontFamilyName(Vela::Graphics::GetTextFont(font.GetNativeFont()));
    }
    static std::vector<CRGBColor> DrawnText(char const* family)
    {
        Vela::Graphics::CFontDescription description;
        description.SetName(family);
        description.SetHeight(16);
        CFixedText text("Ag");
        Vela::Graphics::CTextDrawer drawer(text);
        drawer.SetFont(Vela::Graphics::CFont(description));
        drawer.SetTextColor(CRGBColor(0xFF, 0xFF, 0xFF));
        // With automatic sizing off, the drawer keeps the 30 × 20 box set next, the same size as
        // the bitmap.
        drawer.SetAutoSize(false);
        drawer.SetSize(C2DSize(30, 20));
        Vela::Graphics::CDIBBitmap bitmap(C2DSize(30, 20), 32);
        std::unique_ptr<Vela::Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
        drawer.Draw(*surface, nullptr);
        std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        std::vector<CRGBColor> pixels;
        // Gives 600 colours, row by row, so two drawings can be compared as plain vectors.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                pixels.push_back(access->GetPixel(C2DPoint(x, y)));
        return pixels;
    }

    // The order of these members matters. The pool is built first and destroyed last, so it
    // outlives the others, and the handler comes last because its constructor takes the data and
    // the resources.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::GUI::CResourcesManager resources;
    // The cache of the same resources the handler is given, which lets a test ask for a picture by
    // path and compare it with the one the loader obtained.
    Vela::Graphics::CGraphicResourcesManager& cache = resources.GetGraphicResources();
    CFontFilesSkinData data{nullptr, nullptr, &log};
    Vela::AppEngine::CSkinUIElementsHandler handler{&log, parser, data, resources, nullptr};
};

// Each case lays out a set of files, loads one picture and names the files that should have
// supplied the image, its mask and its mouse bitmap.
TEST_F(SkinLoadersTest, PicturesComeWithTheirMaskAndMouseCompanionsFoundBesideThem)
{
    struct CFile
    {
        char const* name;
        EPicture kind;
    };
    struct Case
    {
        char const* name;
        std::vector<CFile> files;
        // More attributes; "%" stands for the case's folder.
        std::string attributes;
        // The attribute's base name and an optional state suffix. {"image", "_hover"} takes the
        // attribute image_hover if it is present; otherwise the suffix goes into the base file's
        // name, turning knob.png into knob_hover.png, with knob.png itself as the fallback.
        CSkinFiles::CNameParts parts;
        // Null: no image.
        char const* picture;
        // Null: the picture is expected without a mask.
        char const* mask;
        bool transparent;
        // Null: none; "alpha": the picture's own alpha.
        char const* mouse;
    };
    CFile const knob{"knob.png", EPicture::kOpaque};
    CFile const hover{"knob_hover.png", EPicture::kOpaque};
    CFile const mask{"knob_mask.png", EPicture::kOpaque};
    CFile const mouseMask{"knob_mouse_mask.png", EPicture::kOpaque};
    // A state's mask is looked up even when the state has no picture of its own: in "mouse 2"
    // there is no knob_hover.png, yet knob.png is drawn through this mask.
    CFile const hoverMask{"knob_hover_mask.png", EPicture::kOpaque};
    CFile const hoverMouseMask{"knob_hover_mouse_mask.png", EPicture::kOpaque};
    Case const cases[] = {
        {"alone", {knob}, "", {"image"}, "knob.png", nullptr, false, nullptr},
        {"alone, as the hover picture", {knob}, "", {"image", "_hover"}, "knob.png", nullptr, false, nullptr},
        {"with a hover picture", {knob, hover}, "", {"image", "_hover"}, "knob_hover.png", nullptr, false, nullptr},
        {"one mask, normal", {knob, hover, mask}, "", {"image"}, "knob.png", "knob_mask.png", true, "knob_mask.png"},
        {"one mask, hover",
         {knob, hover, mask},
         "",
         {"image", "_hover"},
         "knob_hover.png",
         "knob_mask.png",
         true,
         "knob_mask.png"},
        // The mouse companion of the hover picture: its own, its mask, the base's, the base's mask.
        {"mouse 4", {knob, mask}, "", {"image", "_hover"}, "knob.png", "knob_mask.png", true, "knob_mask.png"},
        {"mouse 3",
         {knob, mask, mouseMask},
         "",
         {"image", "_hover"},
         "knob.png",
         "knob_mask.png",
         true,
         "knob_mouse_mask.png"},
        {"mouse 2",
         {knob, mask, mouseMask, hoverMask},
         "",
         {"image", "_hover"},
         "knob.png",
         "knob_hover_mask.png",
         true,
         "knob_hover_mask.png"},
        {"mouse 1",
         {knob, mask, mouseMask, hoverMask, hoverMouseMask},
         "",
         {"image", "_hover"},
         "knob.png",
         "knob_hover_mask.png",
         true,
         "knob_hover_mouse_mask.png"},
        // Named outright, the file is taken unseen, and gives nothing.
        {"a missing hover file named",
         {knob, hover},
         "image_hover=\"%/missing.png\"",
         {"image", "_hover"},
         nullptr,
         nullptr,
         false,
         nullptr},
        {"transparent alone", {{"knob.png", EPicture::kAlpha}}, "", {"image"}, "knob.png", nullptr, true, "alpha"},
    };
    int folderNumber = 0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A folder per case: the parser remembers which files exist.
        std::string const caseFolder = "case" + std::to_string(++folderNumber);
        Write(caseFolder + "/.keep", "");
        // All files of a case share one grey, so their pixels could not tell which file was used.
        // The checks below therefore compare the cache's shared objects.
        for (CFile const& file : c.files)
            WritePicture(InSkin(caseFolder + "/" + file.name), file.kind, 0x40);
        std::string attributes = "image=\"" + caseFolder + "/knob.png\" " + c.attributes;
        // Ends because the inserted folder name holds no "%". For the tenth case,
        // image_hover="%/missing.png" becomes image_hover="case10/missing.png".
        for (std::size_t found = attributes.find('%'); found != std::string::npos; found = attributes.find('%'))
            attributes.replace(found, 1, caseFolder);
        std::unique_ptr<ISharedImage> image;
        std::unique_ptr<ISharedBitmap> mouse;
        bool transparent = false;
        EXPECT_TRUE(Probe(attributes,
                          [&](IConstNamedAttributes const& element)
                          {
                              transparent = handler.LoadImage(element, c.parts, image, mouse);
                              return true;
                          }));
        // Holds for the missing hover file as well: the loader gives no image for it and says
        // nothing.
        EXPECT_EQ(std::vector<std::string>(), LoggedMessages());
        EXPECT_EQ(c.transparent, transparent);

        auto const path = [&](char const* name) { return InSkin(caseFolder + "/" + name); };
        if (c.picture == nullptr)
            EXPECT_EQ(nullptr, image);
        else
        {
            // The cache answers the same picture for the same files.
            std::unique_ptr<ISharedImage> const expected(
                cache.GetImage(path(c.picture).c_str(), c.mask != nullptr ? path(c.mask).c_str() : nullptr, nullptr));
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(expected->GetNativeImage(), image->GetNativeImage());
        }
        if (c.mouse == nullptr)
            EXPECT_EQ(nullptr, mouse);
        else
        {
            // For "alpha" the expected bitmap is made from the picture's own path, since no mask
            // file exists in that case.
            std::unique_ptr<ISharedBitmap> const expected(std::string(c.mouse) == "alpha"
                                                              ? cache.GetAlphaBitmap(path(c.picture).c_str())
                                                              : cache.GetMaskBitmap(path(c.mouse).c_str()));
            ASSERT_NE(nullptr, mouse);
            EXPECT_EQ(expected->GetBits(), mouse->GetBits());
        }
    }
}

// The budget counts decoded bytes, not file sizes, and its bound is inclusive: two pictures of 1
// MB fit into 2 MB, and a third is refused.
TEST_F(SkinLoadersTest, APicturePastTheBudgetIsRefusedFromItsHeaderAndOneShownAgainCountsOnce)
{
    // 512 × 512 pixels, held at 32 bits: 1 MB each.
    Vela::Testing::CPNGPicture picture;
    picture.width = 512;
    picture.height = 512;
    // One bit a pixel keeps the files small: a row of 512 pixels takes 64 bytes, hence 64 × 512
    // samples, while the decoded picture still needs 512 × 512 × 4 = 1,048,576 bytes.
    picture.bitDepth = 1;
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    picture.samples.assign(std::size_t(64) * 512, 0x5A);
    for (char const* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(Vela::Testing::WritePNG(InSkin(name), picture));
    // The header of 2048 × 2048 pixels (16 MB), then pixel data that cannot be decoded: a
    // decode fails, which gives no image and no message, so only its header can refuse it.
    Vela::Testing::CPNGPicture broken;
    broken.width = 2048;
    broken.height = 2048;
    ASSERT_TRUE(Vela::Testing::WritePNG(InSkin("broken.png"), broken));
    char const brokenData[] = {0, 0, 0, 4, 'I', 'D', 'A', 'T', 1, 2, 3, 4, 0, 0, 0, 0};
    // Opened for appending, so the bytes follow what WritePNG wrote. The temporary stream closes
    // at the end of the statement, so the file is complete before it is parsed.
    std::ofstream(InSkin("broken.png"), std::ios::binary | std::ios::app).write(brokenData, sizeof brokenData);

    // Expected once per parse although two pictures are turned away. In "a third picture", c.png
    // would bring the total to 3 MB and is refused, and the a.png after it is refused too, even
    // though it was shown and counted before.
    std::string const refused = "E:Too many pictures: more than 2 MB once decoded.";
    struct Case
    {
        char const* name;
        int megabytes;
        std::vector<std::string> pictures;
        // Whether each came with its image.
        std::vector<bool> shown;
        std::vector<std::string> messages;
    };
    // In the last case the bound of 17 MB has room for the header's 16 MB and the 1 MB of a.png,
    // so the broken file fails silently in decoding and a.png is still shown.
    Case const cases[] = {
        {"one picture in three places", 1, {"a.png", "a.png", "a.png"}, {true, true, true}, {}},
        {"two pictures filling the bound", 2, {"a.png", "b.png", "a.png"}, {true, true, true}, {}},
        {"a third picture", 2, {"a.png", "b.png", "c.png", "a.png"}, {true, true, false, false}, {refused}},
        {"a header past the bound", 2, {"broken.png", "a.png"}, {false, false}, {refused}},
        {"the same header inside the bound", 17, {"broken.png", "a.png"}, {false, true}, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case decodes its files anew, into a budget of its own.
        cache.Clear(true);
        data.GetPictureBudget().Clear();
        // Shifting by 20 turns megabytes into bytes: 2 becomes 2,097,152.
        data.GetPictureBudget().SetMostBytes(std::size_t(c.megabytes) << 20);
        std::vector<bool> shown;
        // Registered directly and not through Probe, because several PROBE elements have to share
        // one parse and one budget.
        parser.RegisterOpenElementHandler("PROBE", std::make_unique<CProbeHandler>(
                                                       [&](IConstNamedAttributes const& element)
                                                       {
                                                           std::unique_ptr<ISharedImage> image;
                                                           std::unique_ptr<ISharedBitmap> mouse;
                                                           handler.LoadImage(element, {"image"}, image, mouse);
                                                           // The image is released when this function returns,
                                                           // so a picture used in three places counts once even
                                                           // though no earlier holder is still alive.
                                                           shown.push_back(image != nullptr);
                                                           return true;
                                                       }));
        std::string skin;
        for (std::string const& name : c.pictures)
            skin += "<PROBE image=\"" + name + "\"/>";
        log.Clear();
        ParseRoot(skin);
        // Also checks how many elements ran, since a probe that was not called would leave the
        // list short.
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.messages, LoggedMessages());
    }
}

// Only the base, hover and pushed files exist, each with its own grey, so the grey drawn for a
// state tells which file it came from.
TEST_F(SkinLoadersTest, StatePicturesFallBackToTheBaseAndAMissingOneKeepsTheIndex)
{
    Write("state/.keep", "");
    WritePicture(InSkin("state/knob.png"), EPicture::kOpaque, 0x10);
    WritePicture(InSkin("state/knob_hover.png"), EPicture::kOpaque, 0x30, 6, 3);
    WritePicture(InSkin("state/knob_pushed.png"), EPicture::kAlpha, 0x50);
    Vela::Core::TValue<EStateValue, Vela::Core::CEventProvider> state{kNormal};
    Vela::DataModel::GUIWidgets::CPushableImageWidgetGraphics graphics(state);
    // Both flags start at the opposite of the expected result, so a probe that never ran would
    // fail the test.
    bool loaded = false;
    bool missingSet = true;
    EXPECT_TRUE(Probe("image=\"state/knob.png\" image_focus=\"state/missing.png\"",
                      [&](IConstNamedAttributes const& element)
                      {
                          loaded = handler.LoadStateImages(graphics, element);
                          // Aims a missing file at an index that LoadStateImages has already
                          // filled. The call answers false, and the mouse-over state below still
                          // draws the hover picture's 0x30.
                          missingSet = handler.SetStateImage(graphics, element, {"image", "_focus"}, kMouseOver);
                          return true;
                      }));
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(missingSet);
    // Any holder of indexed pictures takes them: a slider's catalog.
    Vela::Graphics::CImageCatalog catalog(5);
    EXPECT_TRUE(Probe("image=\"state/knob.png\"",
                      [&](IConstNamedAttributes const& element) {
                          return handler.SetStateImage(catalog, element, {"image", "_hover"}, kMouseOver);
                      }));
    EXPECT_EQ(C2DSize(6, 3), catalog.GetElementSize(kMouseOver));
    // The pictures are 4 × 4 and 6 × 3, so the width comes from the hover picture and the height
    // from the others.
    EXPECT_EQ(C2DSize(6, 4), graphics.GetSize()) << "the widest and the highest picture";

    struct Case
    {
        EStateValue state;
        // The grey drawn at (3, 1) over white, and whether (0, 1) hits.
        std::uint8_t grey;
        bool transparent;
        bool hitOnTheLeft;
    };
    Case const cases[] = {
        {kNormal, 0x10, false, true},
        {kDisabled, 0x10, false, true},
        {kFocused, 0xFF, true, false}, // its named file is missing: no picture at all
        {kMouseOver, 0x30, false, true},
        // Blended at full opacity, and hit only where it is opaque.
        {kPushed, 0x50, true, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.state);
        // The graphics were built on this value, so changing it is enough to select another
        // picture; nothing is loaded again.
        state.SetValue(c.state);
        Vela::Graphics::CDIBBitmap bitmap(C2DSize(6, 4), 32);
        std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        // The white pixel shows whether anything was drawn: it stays 0xFF in the focused state,
        // which has no picture, and is overwritten in the others. In the pushed picture x = 3 lies
        // in the opaque half and x = 0 in the transparent one.
        access->SetPixel(C2DPoint(3, 1), CRGBColor(0xFF, 0xFF, 0xFF));
        std::unique_ptr<Vela::Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
        graphics.Draw(*surface, nullptr);
        EXPECT_EQ(CRGBColor(c.grey, c.grey, c.grey), access->GetPixel(C2DPoint(3, 1)));
        EXPECT_EQ(c.transparent, graphics.IsTransparent());
        EXPECT_EQ(c.hitOnTheLeft, graphics.HitTest(C2DPoint(0, 1)));
    }
}

TEST_F(SkinLoadersTest, CursorsAreSystemCursorsByExactNameOrFilesInsideTheSkinsFolders)
{
    // The data folder sits beside the skin folder; a case allows it or not.
    WriteInFolder("data/arrow.cur", "not a cursor");
    WriteInFolder("cursor.png", "");
    // The order is part of the test: a name's position is the number given to
    // GetSystemCursorObject, from "normal" at 0 to "open_hand" at 13. A new name also needs the
    // loop's bound of 14 raised.
    char const* const names[] = {"normal", "hand",         "cross",         "wait", "up",      "size",  "size_h",
                                 "size_v", "size_up_left", "size_up_right", "no",   "working", "Ibeam", "open_hand"};
    struct Case
    {
        std::string cursor;
        bool dataFolder;
        // -1: no cursor.
        int kind;
        std::vector<std::string> messages;
    };
    std::vector<Case> cases;
    for (int kind = 0; kind < 14; ++kind)
        cases.push_back({std::string("system::") + names[kind], false, kind, {}});
    // Two kinds of failure: an unknown name or unreadable file gives a warning that mentions the
    // default cursor, while a path outside the allowed folders gives an error. "../cursor.png" is
    // refused even with the data folder allowed, because it lies beside that folder and not in it.
    std::vector<Case> const failures = {
        {"system::Hand", false, -1, {"W:'Hand': unknown system cursor. Using default cursor instead."}},
        {"missing.cur",
         false,
         -1,
         {"W:'<tmp>/skin/missing.cur': could not load cursor. Using default cursor instead."}},
        {"../cursor.png", true, -1, {"E:<tmp>/cursor.png: file is outside the skin folder."}},
        {"../data/arrow.cur", false, -1, {"E:<tmp>/data/arrow.cur: file is outside the skin folder."}},
        // Allowed, and read: cursor files give no cursor here.
        {"../data/arrow.cur",
         true,
         -1,
         {"W:'<tmp>/data/arrow.cur': could not load cursor. Using default cursor instead."}},
        {"", false, -1, {}},
    };
    cases.insert(cases.end(), failures.begin(), failures.end());
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.cursor + (c.dataFolder ? " with the data folder" : ""));
        // Set for every case, as the parser is shared and would otherwise keep the previous case's
        // folder.
        parser.SetOtherAllowedFolder(c.dataFolder ? (folder / "data/").c_str() : "");
        std::unique_ptr<Vela::GUI::CCursor> cursor;
        EXPECT_TRUE(Probe("cursor=\"" + c.cursor + "\"",
                          [&](IConstNamedAttributes const& element)
                          {
                              cursor = handler.ParseCursor(element);
                              return true;
                          }));
        EXPECT_EQ(c.messages, LoggedMessages());
        if (c.kind < 0)
            EXPECT_EQ(nullptr, cursor);
        else
        {
            ASSERT_NE(nullptr, cursor);
            // Compares the native cursor objects themselves, so a different system cursor in the
            // right place would be noticed.
            EXPECT_EQ(Vela::GUI::OSXGUIUtils::GetSystemCursorObject(c.kind), cursor->GetNativeCursor());
        }
    }
}

// A surface without a context on which every byte is 10 units wide; it writes down how the
// text drawer draws.
class CLayoutSurface : public Vela::Graphics::CDrawSurface
{
public:
    CLayoutSurface()
        : CDrawSurface(nullptr)
    {
    }
    void SetPenColor(CRGBColor const& color) override { m_Pen = color; }
    void SetTransparentTextBackground(bool transparent) override { m_Transparent = transparent; }
    void SetFont(Vela::Graphics::IFont const& font) override
    {
        // Name and height in one string, such as "DejaVu Serif 20", so that one comparison covers
        // both.
        m_Font = std::string(font.GetName()) + " " + std::to_string(font.GetHeight());
    }
    void FillRectangle(C2DRectangle const&) override { m_Filled = true; }
    C2DSize GetTextSize(char const* text) const override
    {
        // Fixed widths make the fitting predictable on any machine: "Delay Time" has 10 bytes and
        // measures 100 units, so a box of 70 holds 7 characters.
        return C2DSize(10 * static_cast<int>(std::string(text).size()), 10);
    }
    void DrawText(char const* text, C2DRectangle const&, Vela::Graphics::CTextFormat const& format) override
    {
        // Keeps only the last text drawn; an earlier call's text would be overwritten.
        m_Text = text;
        m_Format = format;
    }

    CRGBColor m_Pen;
    // Starts as the opposite of what the test expects, so the check passes only if the drawer
    // really made the call.
    bool m_Transparent = false;
    std::string m_Font;
    bool m_Filled = false;
    std::string m_Text;
    Vela::Graphics::CTextFormat m_Format;
};

// Attribute words count only in their exact spelling: "Truncate", "yes" and "Left" change nothing
// and leave the defaults of one line, centred both ways.
TEST_F(SkinLoadersTest, TextLayoutTakesTheElementsTextStyleAndItsExactWords)
{
    // As a text element's builder does: its style pushed, then its layout applied.
    std::string const style = "font_face=\"DejaVu Serif\" font_size=\"20\" text_color=\"#112233\" ";
    struct Case
    {
        std::string attributes;
        char const* text;
        // As the cases show, bit 1 is set for a single line and bit 2 for word breaking. The
        // default is 1, multiline alone gives 0, word_break alone 1 + 2 = 3, and both together 2.
        unsigned char flags;
        // For both alignments 0 is left or top, 1 the centre and 2 right or bottom.
        int hAlign;
        int vAlign;
    };
    // "Delay Time" in 70 units: cut, abbreviated, or whole with the drawer's own mode.
    Case const cases[] = {
        {"", "Delay Time", 1, 1, 1},
        {"fit_text=\"truncate\"", "Delay T", 1, 1, 1},
        {"fit_text=\"abbreviate\"", "DelayTm", 1, 1, 1},
        {"fit_text=\"Truncate\"", "Delay Time", 1, 1, 1},
        {"multiline=\"true\"", "Delay Time", 0, 1, 1},
        {"multiline=\"yes\"", "Delay Time", 1, 1, 1},
        {"word_break=\"true\"", "Delay Time", 3, 1, 1},
        {"multiline=\"true\" word_break=\"true\"", "Delay Time", 2, 1, 1},
        {"text_h_align=\"left\" text_v_align=\"top\"", "Delay Time", 1, 0, 0},
        {"text_h_align=\"right\" text_v_align=\"bottom\"", "Delay Time", 1, 2, 2},
        {"text_h_align=\"Left\" text_v_align=\"middle\"", "Delay Time", 1, 1, 1},
    };
    CFixedText text("Delay Time");
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        Vela::Graphics::CTextDrawer drawer(text);
        drawer.SetAutoSize(false);
        drawer.SetSize(C2DSize(70, 20));
        bool applied = false;
        Probe(style + c.attributes,
              [&](IConstNamedAttributes const& element)
              {
                  // The push has to come first, since ApplyTextLayout takes font and colour from
                  // the style on top. The pop balances it, so the next case and the check of the
                  // root state below start without this style.
                  handler.PushTextStyle(element);
                  applied = handler.ApplyTextLayout(drawer, element);
                  handler.PopElement();
                  return true;
              });
        EXPECT_TRUE(applied);
        CLayoutSurface surface;
        // Draws after the style was popped and the parse has ended, so the font and colour must by
        // then be held by the drawer itself.
        drawer.Draw(surface, nullptr);
        EXPECT_EQ(c.text, surface.m_Text);
        EXPECT_EQ(c.flags, surface.m_Format.m_Flags);
        EXPECT_EQ(c.hAlign, static_cast<int>(surface.m_Format.m_HAlign));
        EXPECT_EQ(c.vAlign, static_cast<int>(surface.m_Format.m_VAlign));
        EXPECT_EQ("DejaVu Serif 20", surface.m_Font);
        EXPECT_EQ(CRGBColor(0x11, 0x22, 0x33), surface.m_Pen);
        EXPECT_TRUE(surface.m_Transparent);
        EXPECT_FALSE(surface.m_Filled);
    }

    // Without a style pushed, the root state's font and colour.
    Vela::Graphics::CTextDrawer drawer(text);
    Probe("",
          [&](IConstNamedAttributes const& element)
          {
              handler.ApplyTextLayout(drawer, element);
              return true;
          });
    CLayoutSurface surface;
    drawer.Draw(surface, nullptr);
    EXPECT_EQ(std::string(Vela::Graphics::GetDefaultFontDescription().GetName()) + " " +
                  std::to_string(Vela::Graphics::GetDefaultFontDescription().GetHeight()),
              surface.m_Font);
    EXPECT_EQ(CRGBColor(), surface.m_Pen);
}

TEST_F(SkinLoadersTest, ALoadedFontFileGivesItsFamilyToTheTextsDrawnAfterwards)
{
    ASSERT_TRUE(PinFonts());
    Write("fonts/.keep", "");
    std::ifstream source(kDejaVuFolder + "DejaVuSerif.ttf", std::ios::binary);
    // The stream is a temporary and closes with this statement, so the copy is fully written
    // before the skin loads it.
    std::ofstream(InSkin("fonts/Serif.ttf"), std::ios::binary) << source.rdbuf();
    // The control for the rest of the test: if the serif family were already available, the checks
    // after the load would prove nothing.
    EXPECT_EQ("DejaVu Sans", ResolvedFamily("DejaVu Serif"));
    std::vector<CRGBColor> const before = DrawnText("DejaVu Serif");

    EXPECT_TRUE(LoadFont("file=\"fonts/Serif.ttf\""));
    EXPECT_EQ(std::vector<std::string>(), LoggedMessages());
    EXPECT_EQ(std::vector<std::string>{InSkin("fonts/Serif.ttf")}, data.m_FontFiles);
    EXPECT_EQ("DejaVu Serif", ResolvedFamily("DejaVu Serif"));
    // The same description was drawn before the load, so this also shows that the earlier fallback
    // font is not used again for it.
    EXPECT_NE(before, DrawnText("DejaVu Serif"));
}

// Unlike a missing picture or cursor, a font that cannot be loaded makes the whole parse answer
// false.
TEST_F(SkinLoadersTest, AFontElementWithoutAFontFailsTheParseWithItsError)
{
    ASSERT_TRUE(PinFonts());
    Write("notes.ttf", "not a font\n");
    WriteInFolder("outside.ttf", "");
    struct Case
    {
        std::string attributes;
        std::vector<std::string> messages;
        // The path the skin data keeps, relative to the skin folder.
        std::vector<std::string> kept;
    };
    Case const cases[] = {
        {"", {"E:Cannot load font. \"file\" attribute missing."}, {}},
        {"file=\"notes.ttf\"", {"E:Could not load font <tmp>/skin/notes.ttf"}, {"notes.ttf"}},
        {"file=\"missing.ttf\"", {"E:Could not load font <tmp>/skin/missing.ttf"}, {"missing.ttf"}},
        {"file=\"../outside.ttf\"", {"E:<tmp>/outside.ttf: file is outside the skin folder."}, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        EXPECT_FALSE(LoadFont(c.attributes));
        EXPECT_EQ(c.messages, LoggedMessages());
        std::vector<std::string> kept;
        for (std::string const& path : c.kept)
            kept.push_back(InSkin(path));
        // A path is handed to the skin data once it resolves inside the skin folder, whether or
        // not a usable font is there, so notes.ttf and missing.ttf are both kept. A missing
        // attribute or a path outside the folder stops before that.
        EXPECT_EQ(kept, data.m_FontFiles);
    }
}
}
}
