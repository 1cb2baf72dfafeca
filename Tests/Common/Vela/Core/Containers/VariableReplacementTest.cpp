/*
 * Checks the replacement of names between delimiters by values from a table, first in a single
 * text and then in all values of another table. The result tells whether anything was replaced;
 * unknown names and unpaired delimiters stay as they are.
 */
#include "Vela/Core/Containers/VariableReplacement.h"

#include "Vela/Core/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;
using Vela::Core::CCharString;

CNamedAttributes Variables()
{
    CNamedAttributes variables;
    variables.SetValue("a", "1");
    variables.SetValue("b", "2");
    variables.SetValue("w", "100");
    variables.SetValue("empty", "");
    variables.SetValue("self", "$a$");
    return variables;
}

TEST(VariableReplacementTest, ReplacesKnownNamesBetweenDelimitersInOnePass)
{
    struct Case
    {
        char const* text;
        char const* result;
        bool replaced;
    };
    // In "a$x$b$a$" the unknown x leaves "$x" in place, but its closing '$' opens b. That gives
    // "2", and the '$' after b opens a, which gives "1": "a$x21".
    Case const cases[] = {
        {"$a$", "1", true},
        {"x$a$y", "x1y", true},
        {"w=$w$px", "w=100px", true},
        {"$a$$b$", "12", true},
        {"$a$b$", "12", true}, // the closing '$' of a also opens b
        {"a$x$b$a$", "a$x21", true},
        {"[$empty$]", "[]", true},
        {"$self$", "$a$", true}, // an inserted value is not searched again
        {"$c$", "$c$", false},
        {"$a", "$a", false},
        {"$$", "$$", false},
        {"plain", "plain", false},
        {"", "", false},
    };
    CNamedAttributes const variables = Variables();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        CCharString text(c.text);
        EXPECT_EQ(c.replaced, ReplaceVariables(variables, text, '$'));
        EXPECT_STREQ(c.result, text.GetString());
    }
}

TEST(VariableReplacementTest, ReplacingInAttributesStoresOnlyChangedValues)
{
    CNamedAttributes attributes;
    attributes.SetValue("width", "$w$");
    attributes.SetValue("label", "no variables");
    // Neither delimited by '$' nor a known name, so it stays as it is.
    attributes.SetValue("unknown", "%c%");

    EXPECT_TRUE(ReplaceVariablesInAttributes(Variables(), attributes, '$'));
    EXPECT_STREQ("100", attributes.GetValue("width"));
    EXPECT_STREQ("no variables", attributes.GetValue("label"));
    EXPECT_EQ(3, attributes.GetCount());
    // The second run finds nothing to do, because "$w$" has already become "100".
    EXPECT_FALSE(ReplaceVariablesInAttributes(Variables(), attributes, '$'));
}
}
}
