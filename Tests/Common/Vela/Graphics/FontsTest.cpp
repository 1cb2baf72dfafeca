/*
 * Covers font descriptions, the native fonts made from them, and shared fonts that draw on a
 * manager of counted entries. A description announces changes; a font makes its native font from
 * it only when asked; a shared font takes a reference to a manager's entry at that same moment.
 * Tests therefore call GetNativeFont before they look at counts. Two figures reveal ownership: the
 * manager's entry and reference counts, and the number of live native fonts.
 */
#include "CPinnedFonts.h"

#include "Platform/Cocoa/Font.h"
#include "Platform/Graphics/Font.h"
#include "Support/CCountingCommand.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFontManager.h"
#include "Vela/Graphics/CSharedFont.h"
#include "Vela/Graphics/CTextFormat.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/NativeFonts.h"
#include "Vela/Graphics/SurfaceFunctions.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Vela::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Graphics::CountLiveFonts;

// What the face behind a native font is.
double GetFontSize(Platform::ObjC::Object* font)
{
    return Platform::Graphics::GetFontSize(GetTextFont(font));
}

std::string GetFontFamilyName(Platform::ObjC::Object* font)
{
    return Platform::Graphics::GetFontFamilyName(GetTextFont(font));
}

Platform::Graphics::CFontTraits GetFontTraits(Platform::ObjC::Object* font)
{
    return Platform::Graphics::GetFontTraits(GetTextFont(font));
}

// A native font over a new face, which it takes over.
Platform::ObjC::Object* WrapFace(Platform::Graphics::CNativeFont* face)
{
    Platform::ObjC::Object* const font = Platform::Cocoa::CreateFontObject(face);
    // Gives up the reference held since the face was created, so that the returned font object is
    // what keeps the face alive.
    Platform::Graphics::Release(face);
    return font;
}

using Vela::Testing::CCountingCommand;

// A font manager of the test's own, so that entries and counts start empty.
class CTestFontManager : public CFontManager
{
public:
    CTestFontManager() = default;
};

CFontDescription Described(char const* name, int height)
{
    CFontDescription description;
    description.SetName(name);
    description.SetHeight(height);
    return description;
}

TEST(CFontDescriptionTest, SettersAnnounceOnlyChanges)
{
    struct CCase
    {
        char const* name;
        std::function<void(CFontDescription&)> set;
        int expectedNotifications;
    };
    // Each case starts from a fresh description, so "same" means equal to the starting value: an
    // empty name, quality 1 and angle 0. NaN compares unequal even to itself, so a plain
    // inequality test would take it for a change; it has to be turned away, and the check at the
    // end of the loop makes sure it was not stored.
    CCase const cases[] = {
        {"same name", [](CFontDescription& d) { d.SetName(""); }, 0},
        {"null name reads as empty", [](CFontDescription& d) { d.SetName(nullptr); }, 0},
        {"new name", [](CFontDescription& d) { d.SetName("DejaVu Sans"); }, 1},
        {"same quality", [](CFontDescription& d) { d.SetQuality(1); }, 0},
        {"new weight", [](CFontDescription& d) { d.SetWeight(700); }, 1},
        {"same angle", [](CFontDescription& d) { d.SetAngle(0.0f); }, 0},
        {"NaN angle", [](CFontDescription& d) { d.SetAngle(std::nanf("")); }, 0},
        {"new angle", [](CFontDescription& d) { d.SetAngle(90.0f); }, 1},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFontDescription description;
        CCountingCommand changes;
        description.GetChangedEvent().AddCommand(&changes);
        c.set(description);
        EXPECT_EQ(c.expectedNotifications, changes.GetRuns());
        EXPECT_FALSE(std::isnan(description.GetAngle()));
    }
}

TEST(CFontDescriptionTest, CopyFromCopiesEveryFieldWithOneNotification)
{
    struct CCase
    {
        char const* name;
        std::function<void(CFontDescription&)> change;
        int expectedNotifications;
    };
    // Cases that change two fields still expect a single notification, so the copy has to compare
    // and store everything before it announces. The cases with one changed field catch a field
    // missing from that comparison.
    CCase const cases[] = {
        {"equal", [](CFontDescription&) {}, 0},
        {"underline only", [](CFontDescription& d) { d.SetUnderline(true); }, 1},
        {"quality only", [](CFontDescription& d) { d.SetQuality(3); }, 1},
        {"width and strike-out",
         [](CFontDescription& d)
         {
             d.SetWidth(7);
             d.SetStrikeOut(true);
         },
         1},
        {"name and height",
         [](CFontDescription& d)
         {
             d.SetName("DejaVu Sans");
             d.SetHeight(17);
         },
         1},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFontDescription source;
        c.change(source);
        CFontDescription target;
        CCountingCommand changes;
        // The command is attached to the target after the source was changed, so it counts only
        // what CopyFrom announces.
        target.GetChangedEvent().AddCommand(&changes);

        target.CopyFrom(source);

        EXPECT_EQ(c.expectedNotifications, changes.GetRuns());
        EXPECT_STREQ(source.GetName(), target.GetName());
        EXPECT_EQ(source.GetHeight(), target.GetHeight());
        EXPECT_EQ(source.IsUnderline(), target.IsUnderline());
        EXPECT_EQ(source.IsStrikeOut(), target.IsStrikeOut());
        EXPECT_EQ(source.GetQuality(), target.GetQuality());
        EXPECT_EQ(source.GetWidth(), target.GetWidth());
    }
}

TEST(CFontDescriptionTest, TheManagersKeyLeavesOutWhatTheSurfaceDraws)
{
    CFontDescription plain = Described("DejaVu Sans", 16);
    CFontDescription decorated(plain);
    decorated.SetUnderline(true);
    decorated.SetQuality(3);
    decorated.SetWidth(9);
    decorated.SetStrikeOut(true);
    // Underline, quality, width and strike-out do not count towards the key, so fonts that differ
    // only in these can share one native font. Italic counts, because it selects another face.
    EXPECT_TRUE(IsSameFont(plain, decorated));
    decorated.SetItalic(true);
    EXPECT_FALSE(IsSameFont(plain, decorated));

    EXPECT_EQ(0u, HashFontName(""));
    // The values fit a hash that multiplies by 5 and adds the next byte: 97 × 5 + 98 = 583. In the
    // next check the bytes count as -61 and -87, which gives -61 × 5 - 87 = -392, or 2^64 - 392 as
    // an unsigned 64-bit value.
    EXPECT_EQ(583u, HashFontName("ab"));
    EXPECT_EQ(18446744073709551224u, HashFontName("\xC3\xA9")) << "bytes above 0x7F count negative";
}

// The tests on this fixture make real faces, while the ones above handle descriptions only and do
// without it.
class FontsTest : public CPinnedFontsTest
{
};

TEST_F(FontsTest, NativeFontsFollowTheDescription)
{
    struct CCase
    {
        char const* name;
        int height;
        int weight;
        bool italic;
        bool underline;
        double expectedSize;
        bool expectedBold;
    };
    // The size is three quarters of the height: 16 gives 12 and 17 gives 12.75, with no rounding.
    // Bold starts somewhere above 600 and no later than 700.
    CCase const cases[] = {
        {"height 16", 16, 400, false, false, 12.0, false},
        {"height 17", 17, 400, false, false, 12.75, false},
        {"weight 600 is not bold", 16, 600, false, false, 12.0, false},
        {"weight 700 is bold", 16, 700, false, false, 12.0, true},
        {"italic without an italic face keeps the upright one", 16, 400, true, false, 12.0, false},
        {"underline alone keeps the face", 16, 400, false, true, 12.0, false},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFontDescription description = Described("DejaVu Sans", c.height);
        description.SetWeight(c.weight);
        description.SetItalic(c.italic);
        description.SetUnderline(c.underline);

        // A font built from a native font takes its description from the face. That is why a
        // requested weight of 600 comes back as 400 below.
        CFont font(CreateNativeFont(description));

        ASSERT_NE(nullptr, font.GetNativeFont());
        EXPECT_DOUBLE_EQ(c.expectedSize, GetFontSize(font.GetNativeFont()));
        EXPECT_EQ(c.expectedBold, GetFontTraits(font.GetNativeFont()).bold);
        EXPECT_FALSE(GetFontTraits(font.GetNativeFont()).italic);
        EXPECT_STREQ("DejaVu Sans", font.GetName());
        EXPECT_EQ(c.expectedBold ? 700 : 400, font.GetWeight()) << "read back from the face";
    }
}

TEST_F(FontsTest, ReadingANativeFontGivesItsHeightInPixels)
{
    struct CCase
    {
        double size;
        int expectedHeight;
    };
    // The reverse conversion yields whole pixels: 12 / 0.75 = 16 exactly, and 13 / 0.75 = 17.33
    // becomes 17.
    for (CCase const c : {CCase{12.0, 16}, CCase{13.0, 17}})
    {
        SCOPED_TRACE(c.size);
        // The font takes over the native font and reads its description from it.
        CFont const font(WrapFace(Platform::Graphics::CreateFont("DejaVu Sans", c.size)));
        EXPECT_EQ(c.expectedHeight, font.GetHeight());
        EXPECT_EQ(2, font.GetQuality());
        EXPECT_FALSE(font.IsUnderline());
    }
}

TEST_F(FontsTest, AChangedFontMakesItsNativeFontAgainOnlyWhenAsked)
{
    // The count covers the whole process, where other fonts may be alive, so only differences from
    // this value mean anything.
    int const liveBefore = CountLiveFonts();
    CFont font(Described("DejaVu Sans", 16));
    EXPECT_EQ(liveBefore, CountLiveFonts()) << "made on demand";
    ASSERT_NE(nullptr, font.GetNativeFont());
    EXPECT_EQ(liveBefore + 1, CountLiveFonts());

    // The change only marks the native font as stale. The old one lives on until the next
    // GetNativeFont call, which makes the new one at 20 × 0.75 = 15 and lets the old one go, so
    // the count stays the same.
    font.SetHeight(20);
    EXPECT_EQ(liveBefore + 1, CountLiveFonts()) << "stale, not made yet";
    EXPECT_DOUBLE_EQ(15.0, GetFontSize(font.GetNativeFont()));
    EXPECT_EQ(liveBefore + 1, CountLiveFonts()) << "the old one went";

    // Setting null releases the native font and empties the description too. The font then counts
    // as up to date, so asking again returns null and does not build one from the empty
    // description.
    font.SetNativeFont(nullptr);
    EXPECT_EQ(liveBefore, CountLiveFonts());
    EXPECT_EQ(nullptr, font.GetNativeFont()) << "not stale: nothing is made";
    EXPECT_STREQ("", font.GetName());
    EXPECT_EQ(0, font.GetHeight());
}

TEST_F(FontsTest, EqualSharedFontsShareOneNativeFontUntilTheLastGoes)
{
    struct CCase
    {
        char const* name;
        std::function<void(CFontDescription&)> vary;
    };
    // Both variations lie outside the manager's key, so the varied font must find the plain font's
    // entry.
    CCase const cases[] = {{"underline", [](CFontDescription& d) { d.SetUnderline(true); }},
                           {"quality", [](CFontDescription& d) { d.SetQuality(3); }}};
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        int const liveBefore = CountLiveFonts();
        // Declared before the fonts so that it is destroyed after them: a shared font gives its
        // reference back to the manager when it goes.
        CTestFontManager manager;
        CFontDescription const plain = Described("DejaVu Sans", 16);
        CFontDescription varied(plain);
        c.vary(varied);
        // Held by pointers so that each font can be ended at a chosen moment and the counts read
        // in between.
        auto first = std::make_unique<CSharedFont>(manager, plain);
        auto second = std::make_unique<CSharedFont>(manager, varied);

        // These calls are what take the two references, so they have to come before the counts are
        // read.
        EXPECT_EQ(first->GetNativeFont(), second->GetNativeFont());
        EXPECT_EQ(1, manager.GetEntryCount());
        EXPECT_EQ(2, manager.GetReferenceCount(plain));
        EXPECT_EQ(liveBefore + 1, CountLiveFonts());

        first.reset();
        EXPECT_EQ(1, manager.GetReferenceCount(plain));
        second.reset();
        EXPECT_EQ(0, manager.GetEntryCount());
        EXPECT_EQ(liveBefore, CountLiveFonts());
    }
}

TEST_F(FontsTest, ASharedFontGivesItsReferenceBackToTheEntryItTookItFrom)
{
    CTestFontManager manager;
    CFontDescription const original = Described("DejaVu Sans", 16);
    CSharedFont font(manager, original);
    CSharedFont keeper(manager, original);
    // Both fonts must be resolved here; the second reference keeps the first entry alive, so that
    // its count can still be read after the other font moves on.
    keeper.GetNativeFont();
    font.GetNativeFont();
    ASSERT_EQ(2, manager.GetReferenceCount(original));

    font.SetHeight(20);
    // Height 20 is replaced before anyone asks for the native font, so it never gets an entry. The
    // reference to the entry for 16 is held until the next GetNativeFont call, which swaps it for
    // one to the entry for 24, of size 18.
    font.SetHeight(24);
    EXPECT_DOUBLE_EQ(18.0, GetFontSize(font.GetNativeFont()));

    EXPECT_EQ(1, manager.GetReferenceCount(original)) << "one reference given back, to the first entry";
    EXPECT_EQ(0, manager.GetReferenceCount(Described("DejaVu Sans", 20)));
    EXPECT_EQ(1, manager.GetReferenceCount(Described("DejaVu Sans", 24)));
}

TEST_F(FontsTest, AClonedSharedFontTakesItsOwnReferenceWhenFirstUsed)
{
    CTestFontManager manager;
    CFontDescription const description = Described("DejaVu Sans", 16);
    CSharedFont font(manager, description);
    font.GetNativeFont();

    std::unique_ptr<IFont> const clone(font.Clone());
    EXPECT_EQ(1, manager.GetReferenceCount(description)) << "unresolved until used";
    // This call resolves the clone, which finds the existing entry and raises its count from 1 to
    // 2.
    EXPECT_EQ(font.GetNativeFont(), clone->GetNativeFont());
    EXPECT_EQ(2, manager.GetReferenceCount(description));
}

TEST_F(FontsTest, CopyAssignmentGivesTheReferenceBackToTheFirstManager)
{
    CTestFontManager firstManager;
    CTestFontManager secondManager;
    CFontDescription const small = Described("DejaVu Sans", 16);
    CSharedFont font(firstManager, small);
    font.GetNativeFont();
    CSharedFont const other(secondManager, Described("DejaVu Sans", 20));

    // The reference must go back to the manager it came from, and at once: the first manager is
    // checked before the font is used again. The other font was never resolved, so the single
    // entry found later in the second manager comes from this font alone.
    font = other;

    EXPECT_EQ(0, firstManager.GetEntryCount());
    EXPECT_EQ(20, font.GetHeight());
    EXPECT_DOUBLE_EQ(15.0, GetFontSize(font.GetNativeFont()));
    EXPECT_EQ(1, secondManager.GetEntryCount());
}

TEST_F(FontsTest, ANameThatIsNotUTF8GivesANullFontKeptLikeAnyOther)
{
    CTestFontManager manager;
    // The bytes 0xFF and 0xFE never occur in UTF-8, so no font can be made from this name.
    CFontDescription const broken = Described("\xFF\xFE", 16);
    CSharedFont first(manager, broken);
    CSharedFont second(manager, broken);

    EXPECT_EQ(nullptr, first.GetNativeFont());
    EXPECT_EQ(nullptr, second.GetNativeFont());
    EXPECT_EQ(1, manager.GetEntryCount());
    // A failed font is still an entry with counted references, so a null native font does not mean
    // that there is nothing to give back.
    EXPECT_EQ(2, manager.GetReferenceCount(broken));
    // Measuring text with such a font gives an empty size and does not fail.
    Core::C2DSize const size = CalcTextSize("Text", CTextFormat(), 0, &first, nullptr);
    EXPECT_EQ(0, size.GetWidth());
    EXPECT_EQ(0, size.GetHeight());
}

TEST_F(FontsTest, TheDefaultFontIsTheUserInterfaceFont)
{
    IFont& font = GetDefaultFont();
    EXPECT_EQ(&font, &GetDefaultFont());
    // Both accessors must lead to one object, so that a change made through either is seen through
    // the other.
    EXPECT_EQ(static_cast<IFontDescription*>(&font), &GetDefaultFontDescription());
    EXPECT_STREQ("DejaVu Sans", font.GetName());
    EXPECT_EQ(17, font.GetHeight());
    EXPECT_EQ(400, font.GetWeight());
    EXPECT_FALSE(font.IsItalic());
    EXPECT_EQ(2, font.GetQuality());
    EXPECT_EQ(0, font.GetWidth());

    // Asking a clone leaves the process-wide default font as it was. Height 17 gives the size 17 ×
    // 0.75 = 12.75.
    std::unique_ptr<IFont> const clone(font.Clone());
    EXPECT_EQ("DejaVu Sans", GetFontFamilyName(clone->GetNativeFont()));
    EXPECT_DOUBLE_EQ(12.75, GetFontSize(clone->GetNativeFont()));
}
}
}
}
