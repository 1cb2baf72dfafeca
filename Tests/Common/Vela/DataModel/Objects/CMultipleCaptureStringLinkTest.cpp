/*
 * Checks a link that joins the texts of its sources, in the order they were added, and writes the
 * result to its targets. Changing the separator or a source's text writes the targets again, and a
 * source that is also a target gets the joined text even when it was the one that changed.
 */
#include "Vela/DataModel/Objects/CMultipleCaptureStringLink.h"

#include "Vela/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CCaptureString;
using Vela::DataModel::Objects::CMultipleCaptureStringLink;

TEST(CMultipleCaptureStringLinkTest, JoinsTheSourceTextsWithTheSeparator)
{
    struct Case
    {
        std::vector<char const*> texts;
        char const* expected;
    };
    Case const cases[] = {
        {{"a", "b", "c"}, "a, b, c"},
        {{"a"}, "a"},
        {{}, ""},
        {{"", "b"}, ", b"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // A list keeps the strings in place while more are added, so the pointers given to the
        // link stay valid.
        std::list<CCaptureString> sources;
        CCaptureString target;
        target.SetValue("old");
        CMultipleCaptureStringLink link;
        link.SetSeparator(", ");
        link.SetEnabled(true);
        for (char const* text : c.texts)
        {
            sources.emplace_back().SetValue(text);
            link.AddSource(&sources.back());
        }
        link.AddTarget(&target);
        EXPECT_STREQ(c.expected, target.GetValue());
    }
}

TEST(CMultipleCaptureStringLinkTest, AChangedSourceThatIsAlsoATargetReceivesTheJoinedText)
{
    CCaptureString first;
    CCaptureString second;
    CCaptureString target;
    first.SetValue("a");
    second.SetValue("b");
    CMultipleCaptureStringLink link;
    link.AddSource(&first);
    link.AddSource(&second);
    link.AddTarget(&second);
    link.AddTarget(&target);
    link.SetEnabled(true);
    EXPECT_STREQ("ab", target.GetValue());

    link.SetSeparator("+");
    // Enabling had already turned second into "ab", so the new join is "a" + "+" + "ab".
    EXPECT_STREQ("a+ab", target.GetValue());
    second.SetValue("x");
    // The link replaces the "x" just set, and joins only once: a second pass would give "a+a+x".
    EXPECT_STREQ("a+x", second.GetValue());
    EXPECT_STREQ("a+x", target.GetValue());
}
}
}
