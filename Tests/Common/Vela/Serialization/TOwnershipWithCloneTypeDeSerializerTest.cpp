/*
 * Checks how a typed record is read into a holder that either owns its object or merely borrows
 * it. An owned object may be updated in place or replaced and deleted, whereas a borrowed one must
 * survive unchanged while the holder takes an object of its own. WriteRecord and
 * WriteUntypedRecord make the input, the two registered tone classes give a matching and a
 * differing type, and the count of living tones exposes a leaked or wrongly deleted object.
 */
#include "Vela/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CTypeSerializer.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

constexpr char kToneInterface[] = "{3C7A9E21-64B8-4D0F-A2E5-8B1C6F3D9A47}";
constexpr char kSineClass[] = "{A51E7C08-2B9D-4E63-9F14-7D0C3B8A6E25}";
constexpr char kNoiseClass[] = "{6D2B9F41-0E7A-4C85-B3D6-1A9E5C7F2B08}";

// A small typed object that counts its living instances, so that a test sees what a read
// deleted; a level below zero refuses to be read.
class ITone : public virtual ITypeSerializable
{
public:
    ITone() { ++s_Living; }
    // Copies made by Clone come through here and must be counted as well, because the destructor
    // counts every tone down.
    ITone(ITone const& other)
        : level(other.level)
    {
        ++s_Living;
    }
    ~ITone() override { --s_Living; }

    virtual ITone* Clone() const = 0;

    int level = 1;
    static int s_Living;
};
int ITone::s_Living = 0;

template <char const* ClassId>
class TTone final : public ITone
{
public:
    char const* GetClassGUID() const override { return ClassId; }
    ITone* Clone() const override { return new TTone(*this); }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("level", level); }
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        // The level is stored before it is checked, so a refused -1 has already overwritten the
        // object. A failed read that went into the held object would therefore show in its level.
        return stream.ReadInt("level", level) && level >= 0;
    }
};
using CSine = TTone<kSineClass>;
using CNoise = TTone<kNoiseClass>;

// Initializing the variable performs the registration, which lets the reader create the class from
// the identifier in a record; the value itself is not used.
[[maybe_unused]] bool const sineRegistered = Vela::Runtime::RegisterClass<CSine, ITone>(kSineClass, kToneInterface);
[[maybe_unused]] bool const noiseRegistered = Vela::Runtime::RegisterClass<CNoise, ITone>(kNoiseClass, kToneInterface);

using CHolder = Vela::Core::TOwnershipWithClone<ITone const>;
using CHolderReader = Vela::Serialization::TOwnershipWithCloneTypeDeSerializer<ITone, kToneInterface>;

template <class Tone>
void WriteRecord(CMemDataObject& record, int level)
{
    Tone tone;
    tone.level = level;
    EXPECT_TRUE(CTypeSerializer(&tone).SerializeTo(record));
}

// The content alone, as the undo history stores an object whose class did not change.
void WriteUntypedRecord(CMemDataObject& record, int level)
{
    CSine content;
    content.level = level;
    EXPECT_TRUE(record.WriteObject("content", content));
}

class TOwnershipWithCloneTypeDeSerializerTest : public ::testing::Test
{
protected:
    // The locals of the test body are destroyed by now, so any count other than zero means a tone
    // was leaked or deleted too often.
    void TearDown() override { EXPECT_EQ(0, ITone::s_Living); }
};

TEST_F(TOwnershipWithCloneTypeDeSerializerTest, OwnedObjectIsReadInPlaceOrReplacedAndDeleted)
{
    CMemDataObject sine;
    WriteRecord<CSine>(sine, 5);
    CMemDataObject noise;
    WriteRecord<CNoise>(noise, 5);
    struct Case
    {
        char const* name;
        CMemDataObject const& record;
        bool sameObject;
        char const* classId;
    };
    Case const cases[] = {
        {"same class", sine, true, kSineClass},
        {"other class", noise, false, kNoiseClass},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHolder holder(new CSine(), true);
        ITone const* const before = holder.GetPointer();
        EXPECT_TRUE(CHolderReader(holder).DeSerializeFrom(c.record));
        EXPECT_EQ(c.sameObject, before == holder.GetPointer());
        EXPECT_STREQ(c.classId, holder.GetPointer()->GetClassGUID());
        EXPECT_EQ(5, holder.GetPointer()->level);
        EXPECT_TRUE(holder.IsOwned());
        // Holds for both cases: reading in place leaves no second object behind, and a replacement
        // deletes the sine that was held before.
        EXPECT_EQ(1, ITone::s_Living);
    }
}

TEST_F(TOwnershipWithCloneTypeDeSerializerTest, BorrowedObjectIsNeverWrittenIntoNorDeleted)
{
    CMemDataObject typed;
    WriteRecord<CSine>(typed, 5);
    CMemDataObject untyped;
    WriteUntypedRecord(untyped, 7);
    Vela::Testing::CIncrementalView const incrementalUntyped(untyped);
    struct Case
    {
        char const* name;
        IReadDataStream const* stream;
        int level;
    };
    Case const cases[] = {
        {"same class, complete stream", &typed, 5},
        // The update goes to a private copy.
        {"incremental record without type", &incrementalUntyped, 7},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the holder and so destroyed after it, which keeps the borrowed pointer
        // valid for the holder's whole life.
        CSine borrowed;
        CHolder holder(&borrowed, false);
        EXPECT_TRUE(CHolderReader(holder).DeSerializeFrom(*c.stream));
        EXPECT_NE(&borrowed, holder.GetPointer());
        EXPECT_TRUE(holder.IsOwned());
        EXPECT_EQ(c.level, holder.GetPointer()->level);
        // Still the default level: neither the 5 nor the 7 from the records reached the borrowed
        // object.
        EXPECT_EQ(1, borrowed.level);
        holder.Set(nullptr, true);
    }
}

TEST_F(TOwnershipWithCloneTypeDeSerializerTest, FailedReadKeepsTheHolderAndAnswersIncremental)
{
    CMemDataObject unknownClass;
    // The header is written by hand because CTypeSerializer would need an object of the class, and
    // no class is registered here under this identifier.
    unknownClass.WriteBool("isNull", false);
    unknownClass.WriteString("type", "{00000000-0000-0000-0000-000000000000}");
    CMemDataObject refusedContent;
    // The class differs from the held sine, so the refused -1 goes into a newly created noise
    // object and the held one keeps its level.
    WriteRecord<CNoise>(refusedContent, -1);
    CMemDataObject refusedUntyped;
    WriteUntypedRecord(refusedUntyped, -1);
    Vela::Testing::CIncrementalView const incrementalUnknown(unknownClass);
    Vela::Testing::CIncrementalView const incrementalRefused(refusedUntyped);
    struct Case
    {
        char const* name;
        IReadDataStream const* stream;
        bool owned;
        bool result;
    };
    // A complete stream reports the failure as false, while an incremental one answers true
    // although nothing was taken over. The holder must look the same afterwards in all cases.
    Case const cases[] = {
        {"unknown class, owned", &unknownClass, true, false},
        {"unknown class, borrowed", &unknownClass, false, false},
        {"refused content, owned", &refusedContent, true, false},
        {"unknown class, incremental", &incrementalUnknown, true, true},
        // The private copy that took the refused update is deleted again.
        {"refused update of a borrowed object", &incrementalRefused, false, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSine borrowed;
        ITone* const held = c.owned ? new CSine() : &borrowed;
        CHolder holder(held, c.owned);
        EXPECT_EQ(c.result, CHolderReader(holder).DeSerializeFrom(*c.stream));
        EXPECT_EQ(held, holder.GetPointer());
        EXPECT_EQ(c.owned, holder.IsOwned());
        EXPECT_EQ(1, held->level);
    }
}

TEST_F(TOwnershipWithCloneTypeDeSerializerTest, NullRecordLeavesTheHolderEmptyAndOwning)
{
    CMemDataObject nullRecord;
    ASSERT_TRUE(CTypeSerializer(nullptr).SerializeTo(nullRecord));
    for (bool const owned : {true, false})
    {
        SCOPED_TRACE(owned);
        CSine borrowed;
        CHolder holder(owned ? new CSine() : &borrowed, owned);
        EXPECT_TRUE(CHolderReader(holder).DeSerializeFrom(nullRecord));
        EXPECT_EQ(nullptr, holder.GetPointer());
        EXPECT_TRUE(holder.IsOwned());
        // The one tone left is the local borrowed. With an owning holder this shows that the held
        // object was deleted; with a borrowing one, that the borrowed object was not.
        EXPECT_EQ(1, ITone::s_Living);
    }
}
}
}
