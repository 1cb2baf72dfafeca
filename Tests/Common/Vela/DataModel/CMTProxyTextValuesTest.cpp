/*
 * Checks the pending and published pair for texts. A text counts as news when its characters
 * differ from the published ones, with null and empty taken as the same. Publishing must also work
 * when the new text lies inside the old one.
 */
#include "Vela/DataModel/CMTProxyTextValues.h"

#include <gtest/gtest.h>

#include <string>

TEST(CMTProxyTextValuesTest, TextsDifferByteByByteAndUnsetReadsAsEmpty)
{
    struct Case
    {
        char const* published;
        char const* pending;
        bool differ;
    };
    Case const cases[] = {
        {"abc", "abc", false}, {"abc", "abd", true},
        {"abc", "ab", true},   {nullptr, "", false}, // unset and empty are one text
        {"", nullptr, false},  {nullptr, "x", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.published ? c.published : "null") << " "
                                        << (c.pending ? c.pending : "null"));
        Vela::DataModel::CMTProxyTextValues values;
        // Values are fresh for each case, so no pending text carries over.
        values.Reset(c.published);
        EXPECT_EQ(c.differ, values.StorePending(c.pending));
        EXPECT_EQ(c.differ, values.PublishPending());
        // Holds without news as well: null and "" both read as "".
        EXPECT_STREQ(c.pending != nullptr ? c.pending : "", values.GetPublished());
    }
}

TEST(CMTProxyTextValuesTest, TextInsideThePublishedOneIsPublishedWhole)
{
    Vela::DataModel::CMTProxyTextValues values;
    values.Reset("prefix-text");
    // Skips the 7 characters of "prefix-", so the argument points into the very text that is being
    // replaced.
    EXPECT_TRUE(values.Publish(values.GetPublished() + 7));
    EXPECT_STREQ("text", values.GetPublished());
    // The same characters at another address are no news.
    EXPECT_FALSE(values.Publish(std::string("text").c_str()));
}
