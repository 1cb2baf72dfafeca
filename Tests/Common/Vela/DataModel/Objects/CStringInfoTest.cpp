/*
 * Sets and copies the name, comment and default text of a CStringInfo and counts its change
 * notifications. Null defaults read back as empty strings, setting a default notifies on each
 * call, and an assignment of all the texts notifies once.
 */
#include "Vela/DataModel/Objects/CStringInfo.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CStringInfo;
using Vela::Testing::CNotificationCounter;

TEST(CStringInfoTest, ANewDescriptionReadsEmptyTextsAndSetDefaultNotifiesEveryCall)
{
    CStringInfo info;
    CNotificationCounter changed(info.GetInfoChangedEventProvider());
    EXPECT_STREQ("", info.GetDefault());

    info.SetDefault("preset");
    // The argument is the object's own stored text, so it must be copied before the old storage is
    // released.
    info.SetDefault(info.GetDefault());
    EXPECT_STREQ("preset", info.GetDefault());
    info.SetDefault(nullptr);
    EXPECT_STREQ("", info.GetDefault());
    EXPECT_EQ(3, changed.GetCount());
}

TEST(CStringInfoTest, AssignmentCopiesEveryTextAndNotifiesOnce)
{
    CStringInfo source;
    source.SetName("Title");
    source.SetComment("shown in the header");
    source.SetDefault("Untitled");

    CStringInfo copy;
    CNotificationCounter changed(copy.GetInfoChangedEventProvider());
    copy = source;
    EXPECT_EQ(1, changed.GetCount());

    // The cast selects construction from the interface instead of the class's own copy
    // constructor.
    CStringInfo const built(static_cast<Vela::DataModel::Objects::IConstStringInfo const&>(source));
    for (CStringInfo const* info : std::initializer_list<CStringInfo const*>{&copy, &built})
    {
        EXPECT_STREQ("Title", info->GetName());
        EXPECT_STREQ("shown in the header", info->GetComment());
        EXPECT_STREQ("Untitled", info->GetDefault());
    }

    // Source and target are the same object here, so no text may be released before it has been
    // read.
    copy.CopyFrom(copy);
    EXPECT_STREQ("Untitled", copy.GetDefault());
    EXPECT_STREQ("Title", copy.GetName());
}
}
}
