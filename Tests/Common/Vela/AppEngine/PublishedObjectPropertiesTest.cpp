/*
 * Checks how the model factory turns the enabled, reverse and refresh time attributes of an
 * element into state of an object and, on demand, into a parameter of the model. An Expose call
 * writes the attribute's value to the object and then publishes a parameter named from the
 * element's "id", a dot and the attribute, but only if that name was referenced beforehand. The
 * tests therefore add their references before they expose anything. The fixture's model and
 * factory are shared by the steps of one test, so a name published by one call stays taken for the
 * next.
 */
#include "Vela/AppEngine/CSkinModelFactory.h"

#include "CRecordingMessageLog.h"
#include "ElementAttributes.h"
#include "Support/NotificationCounter.h"
#include "Support/ValueText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::Element;
using Vela::Containers::CNamedAttributes;

// Reports its changes through an event provider, which lets a published parameter follow it.
class CReversible : public Vela::DataModel::IReverse
{
public:
    void SetReverse(bool reversed) override
    {
        // Setting the value already held returns before Notify, so listeners hear real changes
        // only.
        if (reversed == m_Reversed)
            return;
        m_Reversed = reversed;
        m_Changed.Notify();
    }
    bool IsReversed() const override { return m_Reversed; }
    Vela::Core::IEventProvider& GetReverseChangedEventProvider() override { return m_Changed; }

private:
    bool m_Reversed = false;
    Vela::Core::CEventProvider m_Changed;
};

// Has no change event, unlike CReversible, so a parameter that wraps it cannot learn that the
// period was set from outside. The refresh time test relies on this.
class CRefreshed : public Vela::Core::IRefreshTime
{
public:
    void SetRefreshTime(int milliseconds) override { m_Period = milliseconds; }
    int GetRefreshTime() const override { return m_Period; }

private:
    // The tests expect 25 wherever the attribute is missing or has no leading number, and as the
    // default of the published parameter.
    int m_Period = 25;
};

// Goes through the parameter's own converter, so the expected words test the converter that was
// published with it.
std::string Text(ModelObjects::CParam const& param)
{
    return Vela::Testing::ValueText(*param.GetInfo().GetValueToText(), param.GetValue());
}

class PublishedObjectPropertiesTest : public testing::Test
{
protected:
    ModelObjects::CParam* Find(char const* identifier)
    {
        return FindModelObject<ModelObjects::CParam>(model.GetAllObjects(), identifier, false);
    }

    // The objects outlive the model, whose wrappers refer to them.
    Vela::DataModel::Objects::CAction action{nullptr, false};
    Vela::DataModel::Objects::CAction second{nullptr, false};
    CReversible reversible;
    CRefreshed refreshed;
    Vela::Testing::CRecordingMessageLog log;
    // Members are destroyed in reverse order, so the factory goes first, then the parser and the
    // model, and the log they were given last.
    CSkinModel model{nullptr, nullptr, &log};
    CSkinParser parser{&log};
    CSkinModelFactory factory{&log, parser, model, nullptr};
};

TEST_F(PublishedObjectPropertiesTest, AttributesApplyOnlyForTheirExactWord)
{
    struct Case
    {
        char const* text; // null: absent
        bool enabled;
        bool reversed;
    };
    // The two flags have opposite rules: only "false" disables and only "true" reverses. "False"
    // therefore leaves the object enabled, and "TRUE" leaves it not reversed.
    Case const cases[] = {
        {nullptr, true, false}, {"false", false, false}, {"False", true, false},
        {"FALSE", true, false}, {"true", true, true},    {"TRUE", true, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "absent");
        CNamedAttributes element;
        if (c.text != nullptr)
        {
            element.SetValue("enabled", c.text);
            element.SetValue("reverse", c.text);
        }
        Vela::DataModel::Objects::CAction action(nullptr, false);
        // The object starts at the opposite of the expected state, so the case passes only if the
        // factory writes it. With the attribute absent, a disabled action must come out enabled.
        action.SetEnabled(!c.enabled);
        CReversible reversible;
        reversible.SetReverse(!c.reversed);
        EXPECT_TRUE(factory.ExposeEnable(action, element, nullptr));
        // The element has no "id", so only the applying half of the call is at work here.
        EXPECT_TRUE(factory.ExposeReverse(reversible, element, ""));
        EXPECT_EQ(c.enabled, action.IsEnabled());
        EXPECT_EQ(c.reversed, reversible.IsReversed());
    }
}

TEST_F(PublishedObjectPropertiesTest, RefreshTimesAreReadAsALeadingDecimalInteger)
{
    struct Case
    {
        char const* text; // null: absent
        int period;
    };
    // Reading stops at the first character that is no digit: "40ms" gives 40 and "0x10" gives 0.
    // Text without a leading number keeps 25, while "-3" reaches the object unclamped.
    Case const cases[] = {
        {nullptr, 25}, {"40ms", 40}, {"  -3", -3}, {"+12", 12}, {"fast", 25}, {"", 25}, {"0x10", 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "absent");
        CNamedAttributes element;
        if (c.text != nullptr)
            element.SetValue("refresh_time_ms", c.text);
        CRefreshed object;
        EXPECT_TRUE(factory.ExposeRefreshTime(object, element, nullptr));
        EXPECT_EQ(c.period, object.GetRefreshTime());
    }
    CRefreshed object;
    // The last argument replaces the name of the attribute to read, so 70 is taken from "period"
    // and the 5 is ignored.
    EXPECT_TRUE(factory.ExposeRefreshTime(object, Element({{"refresh_time_ms", "5"}, {"period", "70"}}), "period"));
    EXPECT_EQ(70, object.GetRefreshTime());
}

TEST_F(PublishedObjectPropertiesTest, PropertiesArePublishedOnlyWhenTheirNameIsReferenced)
{
    // "o.reverse" is deliberately left out: its attribute must still be applied below, but no
    // parameter may appear.
    model.GetExposure().AddReference("o.enabled");
    model.GetExposure().AddReference("o.x_reverse");
    CNamedAttributes const element =
        Element({{"id", "o"}, {"enabled", "false"}, {"reverse", "true"}, {"x_reverse", "true"}});
    // This local dies before the model, which is possible only because no parameter is published
    // for it.
    CReversible unprefixed;
    EXPECT_TRUE(factory.ExposeEnable(action, element, nullptr));
    // The prefix goes into both names: "x_reverse" is read and "o.x_reverse" is published.
    EXPECT_TRUE(factory.ExposeReverse(reversible, element, "x_"));
    EXPECT_TRUE(factory.ExposeReverse(unprefixed, element, nullptr));
    EXPECT_TRUE(unprefixed.IsReversed());
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("o.reverse"));

    struct Case
    {
        char const* name;
        double value;
        std::string text;
    };
    Case const cases[] = {{"o.enabled", 0.0, "disabled"}, {"o.x_reverse", 1.0, "reverse"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ModelObjects::CParam* const param = Find(c.name);
        ASSERT_NE(nullptr, param);
        EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, param->GetInfo().GetType());
        EXPECT_STREQ(c.name, param->GetInfo().GetName());
        EXPECT_EQ(0.0, param->GetInfo().GetMin());
        EXPECT_EQ(1.0, param->GetInfo().GetMax());
        // The default is the value the attribute gave, so enabled='false' makes it 0 and not 1.
        EXPECT_EQ(c.value, param->GetInfo().GetDefault());
        EXPECT_EQ(c.value, param->GetValue());
        EXPECT_EQ(c.text, Text(*param));
    }

    // The parameters drive their objects and follow them.
    ModelObjects::CParam& enabled = *Find("o.enabled");
    // Counts from here on: one change comes from setting the parameter, the other from disabling
    // the action directly.
    Vela::Testing::CNotificationCounter changes(enabled.GetValueChangedEventProvider());
    enabled.SetValue(1.0);
    EXPECT_TRUE(action.IsEnabled());
    action.SetEnabled(false);
    EXPECT_EQ(0.0, enabled.GetValue());
    EXPECT_EQ(2, changes.Take());
    Find("o.x_reverse")->SetValue(0.0);
    EXPECT_FALSE(reversible.IsReversed());

    // Without an "id" the attribute still applies and nothing is published.
    Vela::DataModel::Objects::CAction anonymous(nullptr, false);
    EXPECT_TRUE(factory.ExposeEnable(anonymous, Element({{"enabled", "false"}}), nullptr));
    EXPECT_FALSE(anonymous.IsEnabled());
}

TEST_F(PublishedObjectPropertiesTest, APublishedRefreshTimeShowsThePeriodBeforeTheAttributeAndMissesOutsideChanges)
{
    model.GetExposure().AddReference("t.refresh_time_ms");
    CRefreshed& object = refreshed;
    // The default is captured before the attribute is applied and the value is read after it,
    // hence 25 and 40 below.
    EXPECT_TRUE(factory.ExposeRefreshTime(object, Element({{"id", "t"}, {"refresh_time_ms", "40"}}), nullptr));
    ModelObjects::CParam* const param = Find("t.refresh_time_ms");
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeInteger, param->GetInfo().GetType());
    EXPECT_STREQ("ms", param->GetInfo().GetUnit());
    EXPECT_EQ(0.0, param->GetInfo().GetMin());
    EXPECT_EQ(1000000.0, param->GetInfo().GetMax());
    EXPECT_EQ(25.0, param->GetInfo().GetDefault());
    EXPECT_EQ(40.0, param->GetValue());

    Vela::Testing::CNotificationCounter changes(param->GetValueChangedEventProvider());
    // The value is read from the object, so it shows 60 at once, although no notification was
    // sent.
    object.SetRefreshTime(60);
    EXPECT_EQ(0, changes.Take());
    EXPECT_EQ(60.0, param->GetValue());
    param->SetValue(80.0);
    EXPECT_EQ(80, object.GetRefreshTime());
    EXPECT_EQ(1, changes.Take());
}

TEST_F(PublishedObjectPropertiesTest, ATakenPublishedNameFailsAndKeepsTheAppliedAttribute)
{
    model.GetExposure().AddReference("o.enabled");
    EXPECT_TRUE(factory.ExposeEnable(action, Element({{"id", "o"}}), nullptr));
    // The attribute is applied before the name is claimed, so a false result does not mean that
    // the object is unchanged.
    EXPECT_FALSE(factory.ExposeEnable(second, Element({{"id", "o"}, {"enabled", "false"}}), nullptr));
    EXPECT_FALSE(second.IsEnabled());
}
}
}
