/*
 * Checks the decoders that turn an element's type and response attributes into integer codes. Each
 * table row goes through Element, which builds an attribute set with or without the attribute, and
 * the decoded code is compared. Unknown, empty and absent texts fall back to 2 for a type and 6
 * for a response.
 */
#include "Vela/AppEngine/ParamAttributeDecoders.h"

#include "Vela/Core/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::ParseParamResponse;
using Vela::AppEngine::ParseParamType;

// The attributes of an element that has "attribute" only when text is not null.
Vela::Containers::CNamedAttributes Element(char const* text)
{
    Vela::Containers::CNamedAttributes attributes;
    // An empty text still sets the attribute, so "empty" and "absent" stay two separate cases.
    if (text != nullptr)
        attributes.SetValue("attribute", text);
    return attributes;
}

TEST(ParamAttributeDecodersTest, TypeNamesDecodeExactlyAndEverythingElseIsReal)
{
    struct Case
    {
        char const* text;
        int type;
    };
    // Matching is exact: a capital letter or a trailing space already gives the fallback.
    // "integer" and "enumeration" share one code.
    Case const cases[] = {
        {"boolean", 0},  {"integer", 1}, {"enumeration", 1}, {"real", 2}, {"Boolean", 2}, {"INTEGER", 2},
        {"boolean ", 2}, {"", 2},        {nullptr, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(absent)");
        EXPECT_EQ(c.type, ParseParamType(Element(c.text), "attribute"));
    }
}

TEST(ParamAttributeDecodersTest, ResponseKeywordsGiveTheirCurveCodesAndEverythingElseIsLinear)
{
    struct Case
    {
        char const* text;
        int curve;
    };
    Case const cases[] = {
        {"exp", 7},
        {"log", 5},
        {"exp1", 10},
        {"log1", 2},
        {"exp2", 11},
        {"log2", 1},
        {"exp3", 12},
        {"log3", 0},
        {"square", 8},
        {"square_root", 4},
        // The stored names of the curves are no keywords, nor are the codes without one.
        {"Log0", 6},
        {"Exp0", 6},
        {"Square Root", 6},
        {"EXP", 6},
        {"linear", 6},
        {"", 6},
        {nullptr, 6},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(absent)");
        EXPECT_EQ(c.curve, ParseParamResponse(Element(c.text), "attribute"));
    }
}
}
}
