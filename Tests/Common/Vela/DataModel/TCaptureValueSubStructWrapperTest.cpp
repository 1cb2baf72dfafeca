/*
 * Exposes single fields of a struct, such as the width of a size, as parameters of their own and
 * checks what reaches the object that owns the struct. A read fetches the struct and picks the
 * field; a write fetches the struct, changes one field and passes the whole back through the
 * setter. CBox records each struct its setters receive, so a test can see that the neighbouring
 * field survived. Change notifications come from the target's event when one is given, otherwise
 * from the wrapper itself, and a disconnected wrapper falls back to its description's default.
 */
#include "Vela/DataModel/TCaptureValueSubStructWrapper.h"

#include "Support/NotificationCounter.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// A cell-like target: a size that announces its changes and an offset that does not; it
// records every whole value handed to its setters.
class CBox
{
public:
    C2DSize GetSize() const { return m_Size; }
    // Takes a whole size but applies only its width; the height stays what the box already has.
    // The argument is recorded first, so a write that changes nothing still shows up in widths.
    void SetFixedWidth(C2DSize const& size)
    {
        widths.push_back(size);
        Resize(C2DSize(size.GetWidth(), m_Size.GetHeight()));
    }
    void Resize(C2DSize const& size)
    {
        // An equal size returns before the event. That is why rewriting the current width through
        // a wrapper stays silent.
        if (size == m_Size)
            return;
        m_Size = size;
        sizeChanged.Notify();
    }
    C2DVector GetOffset() const { return m_Offset; }
    // Stores and records without any event, so a wrapper on the offset has no way to learn of
    // changes made directly on the box.
    void SetOffset(C2DVector const& offset)
    {
        offsets.push_back(offset);
        m_Offset = offset;
    }

    CEventProvider sizeChanged;
    std::vector<C2DSize> widths;
    std::vector<C2DVector> offsets;

private:
    // The starting size and offset are the numbers the expectations build on: a width write keeps
    // 40, a horizontal write keeps 3.
    C2DSize m_Size{80, 40};
    C2DVector m_Offset{2, 3};
};

using CSizeField = Vela::DataModel::TCaptureValueSubStructWrapper<CBox, IConstParamInfo, CParamInfo, C2DSize, int, int,
                                                                  Vela::Core::IEventProvider>;
using COffsetField = Vela::DataModel::TCaptureValueSubStructWrapper<CBox, IConstParamInfo, CParamInfo, C2DVector, int,
                                                                    int, Vela::Core::IEventProvider>;
using CConstSizeField = Vela::DataModel::TConstCaptureValueSubStructWrapper<CBox, IConstParamInfo, CParamInfo, C2DSize,
                                                                            int, Vela::Core::IEventProvider>;

TEST(TCaptureValueSubStructWrapperTest, AWriteSetsTheFieldTruncatedAndHandsTheWholeStructBack)
{
    CBox box;
    CSizeField width(&box, &CBox::GetSize, &CBox::SetFixedWidth, &C2DSize::GetWidth, &C2DSize::SetWidth,
                     &box.sizeChanged);
    CSizeField height(&box, &CBox::GetSize, &CBox::SetFixedWidth, &C2DSize::GetHeight, &C2DSize::SetHeight,
                      &box.sizeChanged);
    // No event is passed for the offset, which leaves the wrapper to announce its own writes.
    COffsetField dx(&box, &CBox::GetOffset, &CBox::SetOffset, &C2DVector::GetDX, &C2DVector::SetDX);
    EXPECT_EQ(80.0, width.GetValue());
    EXPECT_EQ(40.0, height.GetValue());

    // 120.7 becomes the integer 120, is set into a copy of 80 by 40, and the setter receives 120
    // by 40.
    width.SetValue(120.7);
    ASSERT_EQ(1u, box.widths.size());
    EXPECT_EQ(C2DSize(120, 40), box.widths[0]);

    struct Case
    {
        double written;
        C2DVector handed;
    };
    // Negative offsets pass unclamped, truncated toward zero.
    Case const cases[] = {{5.0, {5, 3}}, {-1.5, {-1, 3}}, {-7.0, {-7, 3}}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.written);
        // Clearing the record lets each case look at index 0. The size assertion below guards that
        // access and shows that one write makes one setter call.
        box.offsets.clear();
        dx.SetValue(c.written);
        ASSERT_EQ(1u, box.offsets.size());
        EXPECT_EQ(c.handed, box.offsets[0]);
        EXPECT_EQ(c.handed.GetDX(), dx.GetValue());
    }
}

TEST(TCaptureValueSubStructWrapperTest, FieldsFollowTheStructEventOrAnnounceTheirOwnWrites)
{
    CBox box;
    CSizeField width(&box, &CBox::GetSize, &CBox::SetFixedWidth, &C2DSize::GetWidth, &C2DSize::SetWidth,
                     &box.sizeChanged);
    COffsetField dy(&box, &CBox::GetOffset, &CBox::SetOffset, &C2DVector::GetDY, &C2DVector::SetDY);
    CNotificationCounter widthChanges(width.GetValueChangedEventProvider());
    CNotificationCounter dyChanges(dy.GetValueChangedEventProvider());

    // The size event passes whichever field changed.
    box.Resize(C2DSize(80, 55));
    EXPECT_EQ(1, widthChanges.Take());
    // With the target's event, an unchanged write is not announced; without one, every write is.
    width.SetValue(80.0);
    EXPECT_EQ(0, widthChanges.Take());
    dy.SetValue(3.0);
    dy.SetValue(3.0);
    EXPECT_EQ(2, dyChanges.Take());
    // Changed behind the wrapper's back, the offset raises no notification, yet the next read
    // gives 9 because the getter is asked again.
    box.SetOffset(C2DVector(0, 9));
    EXPECT_EQ(0, dyChanges.Take());
    EXPECT_EQ(9.0, dy.GetValue());
}

TEST(TCaptureValueSubStructWrapperTest, ADisconnectedFieldReadsItsDefaultAndOnlyAnnouncesWrites)
{
    CBox box;
    CSizeField width(&box, &CBox::GetSize, &CBox::SetFixedWidth, &C2DSize::GetWidth, &C2DSize::SetWidth,
                     &box.sizeChanged);
    CConstSizeField height(&box, &CBox::GetSize, &C2DSize::GetHeight, &box.sizeChanged);
    // The defaults repeat the box's starting size. After the box shrinks to 10 by 10, a read of 80
    // or 40 can only come from the description.
    width.GetWritableInfo().SetDefault(80.0);
    height.GetWritableInfo().SetDefault(40.0);
    CNotificationCounter widthChanges(width.GetValueChangedEventProvider());
    CNotificationCounter heightChanges(height.GetValueChangedEventProvider());
    width.Disconnect();
    height.Disconnect();

    // This resize raises the box's event after the disconnection and must reach neither counter.
    // The one width notification expected below belongs to the write of 30.
    box.Resize(C2DSize(10, 10));
    width.SetValue(30.0);
    EXPECT_TRUE(box.widths.empty());
    EXPECT_EQ(80.0, width.GetValue());
    EXPECT_EQ(40.0, height.GetValue());
    EXPECT_EQ(1, widthChanges.Take());
    EXPECT_EQ(0, heightChanges.Take());

    // A wrapper made without a target is disconnected from the start.
    CSizeField orphan(nullptr, &CBox::GetSize, &CBox::SetFixedWidth, &C2DSize::GetWidth, &C2DSize::SetWidth);
    orphan.GetWritableInfo().SetDefault(7.0);
    // The write is dropped, not kept in the wrapper: the read still gives the default 7.
    orphan.SetValue(1.0);
    EXPECT_EQ(7.0, orphan.GetValue());
}
}
}
