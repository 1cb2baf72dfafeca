/*
 * Checks the link that writes a parameter's value as text into a string object. The text is
 * rebuilt when the value changes, and also when the parameter's description or the link's
 * converter changes, unless the link is set to trigger on modification only. Further tests pause
 * the link, replace its source, take the source away and destroy the link, to show which changes
 * still reach the text.
 */
#include "Vela/DataModel/Objects/CCaptureParamToStringLink.h"

#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// A parameter "Rate" in Hz that prints its own text with two decimals.
void MakeRate(CCaptureParam& param, double value)
{
    CParamInfo& info = param.GetWritableInfo();
    info.SetName("Rate");
    info.SetUnit("Hz");
    // The range must be widened before the value is set, or the default 0..0 would turn it into 0.
    info.SetMax(10.0);
    info.SetValueToText(new CParamValueToText("%.2f", false, "{value}"), true);
    param.SetValue(value);
}

class CCaptureParamToStringLinkTest : public testing::Test
{
protected:
    CCaptureParamToStringLinkTest() { MakeRate(m_Rate, 0.4); }

    // The model factory's order: options, enabling, then the source and the target.
    void Connect(CCaptureParamToStringLink& link)
    {
        link.SetEnabled(true);
        link.SetSource(&m_Rate);
        EXPECT_STREQ("", m_Text.GetValue());
        link.SetTarget(&m_Text);
    }

    CCaptureParam m_Rate;
    CCaptureString m_Text;
};

TEST_F(CCaptureParamToStringLinkTest, WritesTheParametersOwnTextAndUnitAndFollowsItsDescription)
{
    CCaptureParam& rate = m_Rate;
    CCaptureString& text = m_Text;
    CCaptureParamToStringLink link(nullptr, nullptr);
    Connect(link);
    EXPECT_STREQ("0.40 Hz", text.GetValue());

    rate.SetValue(1.25);
    EXPECT_STREQ("1.25 Hz", text.GetValue());
    rate.GetWritableInfo().SetUnit("kHz");
    EXPECT_STREQ("1.25 kHz", text.GetValue());
    link.GetConverter().SetTemplate("{name}: {value}");
    // Here {value} is printed in the converter's number format with one decimal and no unit, not
    // as the parameter's own text "1.25". 1.25 lies exactly between 1.2 and 1.3 and is rounded to
    // the even digit.
    EXPECT_STREQ("Rate: 1.2", text.GetValue());

    // A paused link still follows its converter, but not the value.
    link.Pause(true);
    link.GetConverter().SetNumberFormat("%.3f");
    EXPECT_STREQ("Rate: 1.250", text.GetValue());
    rate.SetValue(2.0);
    EXPECT_STREQ("Rate: 1.250", text.GetValue());
}

TEST_F(CCaptureParamToStringLinkTest, UnderTriggerOnModifyOnlyTheNextValueChangeRewrites)
{
    CCaptureParam& rate = m_Rate;
    CCaptureString& text = m_Text;
    CCaptureParamToStringLink link(nullptr, nullptr);
    link.SetTriggerOnModify(true);
    Connect(link);
    EXPECT_STREQ("", text.GetValue());
    link.GetConverter().SetTemplate("[{text_value}]");
    rate.GetWritableInfo().SetUnit("kHz");
    EXPECT_STREQ("", text.GetValue());
    // This change writes the first text, and the template set earlier takes effect with it.
    // {text_value} is the parameter's own two-decimal text without the unit, so "kHz" does not
    // show.
    rate.SetValue(0.5);
    EXPECT_STREQ("[0.50]", text.GetValue());
}

TEST_F(CCaptureParamToStringLinkTest, ReplacingTheSourceMovesTheDescriptionSubscription)
{
    CCaptureParam oldRate;
    CCaptureParam newRate;
    MakeRate(oldRate, 0.4);
    MakeRate(newRate, 3.0);
    newRate.GetWritableInfo().SetUnit("bpm");
    CCaptureString text;
    auto link = std::make_unique<CCaptureParamToStringLink>(&oldRate, &text);
    // Source and target were given at construction, so enabling is what writes the first text.
    link->SetEnabled(true);
    EXPECT_STREQ("0.40 Hz", text.GetValue());

    link->SetSource(&newRate);
    EXPECT_STREQ("3.00 bpm", text.GetValue());
    // Attached after the switch, so it counts only what the old source's description change
    // causes.
    CNotificationCounter textChanged(text.GetValueChangedEventProvider());
    oldRate.GetWritableInfo().SetUnit("kHz");
    EXPECT_EQ(0, textChanged.Take());

    // Without a source the converter shows a real parameter with no texts and range 0..0.
    link->SetSource(nullptr);
    EXPECT_DOUBLE_EQ(0.0, link->GetConverter().GetParamInfo().GetMax());
    EXPECT_EQ(nullptr, link->GetConverter().GetParamInfo().GetUnit());
    // Connected again so that the link has live subscriptions to give up when it is destroyed.
    link->SetSource(&newRate);
    link.reset();
    // The destroyed link left every event it was subscribed to.
    newRate.GetWritableInfo().SetUnit("Hz");
    newRate.SetValue(4.0);
    // A subscription left behind would have made this "4.00 Hz".
    EXPECT_STREQ("3.00 bpm", text.GetValue());
}
}
}
