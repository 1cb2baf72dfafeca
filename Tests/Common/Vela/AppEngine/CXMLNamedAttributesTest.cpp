/*
 * Checks the attribute list that takes UTF-16 names and values from the XML parser and gives them
 * back as UTF-8 C strings. The fixture brings the Xerces platform up before a test and down after
 * it, because storing an attribute depends on it; the last test, outside the fixture, takes the
 * platform down itself to see the setter refuse. The setter's result tells whether the attribute
 * was stored, and the count confirms it.
 */
#include "Vela/AppEngine/CXMLNamedAttributes.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CXMLNamedAttributes;

// The skin parser owns the parser's platform; these tests stand in for it.
class CXMLNamedAttributesTest : public testing::Test
{
protected:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

TEST_F(CXMLNamedAttributesTest, SecondSettingOfANameReplacesTheValueAndKeepsOneAttribute)
{
    CXMLNamedAttributes attributes;
    EXPECT_TRUE(attributes.SetFromXMLAttributes(u"id", u"knob"));
    EXPECT_TRUE(attributes.SetFromXMLAttributes(u"id", u"slider"));
    // A null value is stored as an empty string, so width still counts beside id and makes two.
    EXPECT_TRUE(attributes.SetFromXMLAttributes(u"width", nullptr));

    EXPECT_EQ(2, attributes.GetCount());
    EXPECT_STREQ("slider", attributes.GetValue("id"));
    EXPECT_STREQ("", attributes.GetValue("width"));
}

TEST_F(CXMLNamedAttributesTest, NonAsciiNamesAndValuesArriveAsUTF8WhateverTheLocale)
{
    CXMLNamedAttributes attributes;
    // U+00E9 becomes the two bytes C3 A9. U+1F3B5 is a surrogate pair in UTF-16 and must come out
    // as one four-byte sequence, F0 9F 8E B5, not as two halves converted separately.
    EXPECT_TRUE(attributes.SetFromXMLAttributes(u"caf\u00e9", u"\u65e5\u672c \U0001F3B5"));

    EXPECT_STREQ("\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb5", attributes.GetValue("caf\xc3\xa9"));
}

TEST_F(CXMLNamedAttributesTest, NamesThatCannotBeStoredAreRefused)
{
    CXMLNamedAttributes attributes;
    // 0xD800 opens a surrogate pair that nothing completes, so the name has no valid UTF-8 form.
    char16_t const loneSurrogate[] = {u'a', 0xD800, u'\0'};

    EXPECT_FALSE(attributes.SetFromXMLAttributes(nullptr, u"x"));
    EXPECT_FALSE(attributes.SetFromXMLAttributes(u"", u"x"));
    EXPECT_FALSE(attributes.SetFromXMLAttributes(loneSurrogate, u"x"));
    EXPECT_EQ(0, attributes.GetCount());
}

TEST(CXMLNamedAttributesWithoutParserTest, RefusesInsteadOfCrashingWhenTheParserIsNotInitialised)
{
    // The skin parser keeps the platform up while its library is loaded; the platform
    // counts, so one termination here takes it down until the matching initialisation.
    xercesc::XMLPlatformUtils::Terminate();
    CXMLNamedAttributes attributes;

    bool const stored = attributes.SetFromXMLAttributes(u"id", u"knob");
    // The platform's count is restored before anything is checked, so that code running after this
    // test finds the platform as it was.
    xercesc::XMLPlatformUtils::Initialize();

    EXPECT_FALSE(stored);
    EXPECT_EQ(0, attributes.GetCount());
}
}
}
