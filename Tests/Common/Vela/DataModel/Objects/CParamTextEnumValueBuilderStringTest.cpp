/*
 * Turns semicolon-separated item texts into CEnumToText converters on an integer CParamInfo and
 * checks the result. The tests bind a builder to a description, call SetValue, and read the
 * converter back through the description's GetValueToText. Because builder and description are
 * separate objects, the tests also cover when a change is announced and what happens when either
 * one is destroyed first.
 */
#include "Vela/DataModel/Objects/CParamTextEnumValueBuilderString.h"

#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;

// The maximum and the default derive from min, so a NaN min makes all three NaN and the
// description has to accept that.
CParamInfo MakeEnumInfo(double min)
{
    return CParamInfo(kParamTypeInteger, nullptr, nullptr, nullptr, nullptr, nullptr, min, min + 1.0, min);
}

TEST(CParamTextEnumValueBuilderStringTest, TheFirstItemStandsForTheMinimumRoundedAndSaturated)
{
    struct Case
    {
        double min;
        int firstValue;
    };
    // The row for -2.7 expects -2, not the nearest integer -3. Adding 0.5 and truncating fits both
    // signs: 2.7 becomes 3.2 and then 3, while -2.7 becomes -2.2 and then -2.
    Case const cases[] = {
        {0.0, 0},
        {2.7, 3},
        {-2.7, -2},
        // Model files may give anything.
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.min);
        CParamInfo info = MakeEnumInfo(c.min);
        CParamTextEnumValueBuilderString builder(info);
        builder.SetValue("Sine;Triangle");
        auto const* converter = dynamic_cast<CEnumToText const*>(info.GetValueToText());
        // ASSERT leaves the test here if the converter has another type, so the lines below never
        // dereference null.
        ASSERT_NE(nullptr, converter);
        EXPECT_EQ(c.firstValue, converter->GetFirstValue());
        EXPECT_EQ(2, converter->GetItemCount());
    }
}

TEST(CParamTextEnumValueBuilderStringTest, InstallsNothingBeforeItsFirstTextAndAnnouncesEachNewOne)
{
    CParamInfo info = MakeEnumInfo(0.0);
    auto const* original = info.GetValueToText();
    CParamTextEnumValueBuilderString builder(info);
    EXPECT_EQ(original, info.GetValueToText());

    int changes = 0;
    struct CCounter : Vela::Core::ICommand
    {
        int* count;
        void Execute() override { ++*count; }
    } counter;
    counter.count = &changes;
    info.GetInfoChangedEventProvider().AddCommand(&counter);
    builder.SetValue("Off;On");
    // Repeating the same text must not announce again, which is why two calls add up to one
    // change.
    builder.SetValue("Off;On");
    info.GetInfoChangedEventProvider().RemoveCommand(&counter);
    EXPECT_EQ(1, changes);
    char* text = nullptr;
    // With a minimum of 0, the value 1.0 selects the second item, "On". The text arrives as an
    // array that the caller releases with delete[].
    info.GetValueToText()->ValueToText(1.0, text);
    EXPECT_STREQ("On", text);
    delete[] text;
}

// Neither destructor touches the other object: AddressSanitizer reports any use of the one
// that went first.
TEST(CParamTextEnumValueBuilderStringTest, BuilderAndDescriptionMayDieInEitherOrder)
{
    for (bool builderFirst : {true, false})
    {
        SCOPED_TRACE(builderFirst ? "builder first" : "description first");
        // Both objects live on the heap so that each pass of the loop can choose which one is
        // destroyed first.
        auto info = std::make_unique<CParamInfo>(MakeEnumInfo(0.0));
        auto builder = std::make_unique<CParamTextEnumValueBuilderString>(*info);
        builder->SetValue("Sine;Triangle");
        if (builderFirst)
        {
            builder.reset();
            info.reset();
        }
        else
        {
            info.reset();
            builder.reset();
        }
    }
}
}
}
