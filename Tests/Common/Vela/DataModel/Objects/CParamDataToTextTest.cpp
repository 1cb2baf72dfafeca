/*
 * Checks a converter that fills a text template from a value and a parameter description, and
 * reads texts back into values. Its own number format serves {value}, {min}, {max} and {default},
 * while {text_value} comes from the converter inside the description. SetParamInfo supplies that
 * description and notifies listeners; until it is called, a default one without texts is used.
 */
#include "Vela/DataModel/Objects/CParamDataToText.h"

#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include "Support/NotificationCounter.h"
#include "Support/ValueText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;
using Vela::Testing::ValueText;

CParamInfo MakeShape()
{
    return CParamInfo(kParamTypeInteger, "Shape", "wave", "LFO form", new CEnumToText("Sine;Triangle", 0), nullptr, 0.0,
                      1.0, 0.0);
}

TEST(CParamDataToTextTest, FillsEveryPlaceholderFromTheDescription)
{
    CParamDataToText converter("%.1f", false, "");
    converter.SetParamInfo(MakeShape());
    struct Case
    {
        char const* textTemplate;
        char const* expected;
    };
    // Value 1 prints as "1.0" through the format but as "Triangle" through the enum, whose entries
    // count from 0. An unknown placeholder stays in the text as written.
    Case const cases[] = {
        {"{value}", "1.0"},     {"{unit}", "wave"},           {"{min}", "0.0"},
        {"{max}", "1.0"},       {"{default}", "0.0"},         {"{comment}", "LFO form"},
        {"{name}", "Shape"},    {"{text_value}", "Triangle"}, {"{name}: {text_value} {unit}", "Shape: Triangle wave"},
        {"{other}", "{other}"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.textTemplate);
        converter.SetTemplate(c.textTemplate);
        EXPECT_EQ(c.expected, ValueText(converter, 1.0));
    }
}

TEST(CParamDataToTextTest, TheDefaultDescriptionHasNoTexts)
{
    CParamDataToText const converter("%.1f", false, "[{name}|{unit}|{comment}|{text_value}|{max}]");
    // The name, unit and comment are null and leave their places blank. The default description's
    // converter prints 2.50, while {max} uses this converter's one decimal.
    EXPECT_EQ("[|||2.50|0.0]", ValueText(converter, 2.5));
}

TEST(CParamDataToTextTest, TextGoesThroughTheParametersOwnConverterFirst)
{
    CParamDataToText converter("%.1f", false, "{text_value}");
    converter.SetParamInfo(MakeShape());
    double value = -1.0;
    EXPECT_TRUE(converter.TextToValue("Triangle", value));
    EXPECT_EQ(1.0, value);
    // The enum does not know this text, so the leading number is read instead, and 5 is returned
    // although the range ends at 1.
    EXPECT_TRUE(converter.TextToValue("5 waves", value));
    EXPECT_EQ(5.0, value);
    EXPECT_FALSE(converter.TextToValue("Square", value));

    // A boolean description falls back to the words its type reads.
    converter.SetParamInfo(CParamInfo(kParamTypeBoolean, "On", nullptr, nullptr, nullptr, nullptr, 0, 1, 0));
    EXPECT_TRUE(converter.TextToValue("yes", value));
    EXPECT_EQ(1.0, value);
}

TEST(CParamDataToTextTest, SetParamInfoNotifiesAndCloneStartsWithTheDefaultDescription)
{
    CParamDataToText converter("%.2f", true, "{value}{unit}");
    converter.SetRemoveTrailingZeros(true);
    CNotificationCounter counter(converter.GetChangedEventProvider());
    converter.SetParamInfo(CParamInfo(kParamTypeReal, "Rate", "Hz", nullptr, nullptr, nullptr, 0, 20, 0.4));
    EXPECT_EQ(1, counter.GetCount());
    // 1500 is shortened to 1.50 with a "k", the trailing zero is removed, and the unit follows
    // from the template.
    EXPECT_EQ("1.5kHz", ValueText(converter, 1500.0));

    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    // The clone keeps the format, template and zero removal but not the description, so "Hz" is
    // missing.
    EXPECT_EQ("1.5k", ValueText(*clone, 1500.0));
    EXPECT_EQ(nullptr, dynamic_cast<CParamDataToText&>(*clone).GetParamInfo().GetUnit());
}
}
}
