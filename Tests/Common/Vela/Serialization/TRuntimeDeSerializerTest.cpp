#include "Vela/Serialization/TRuntimeDeSerializer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CTypeSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

constexpr char kShapeInterface[] = "{6F1D3A52-0C3B-4E0A-9D51-1B2A7C9E4F10}";
constexpr char kCircleClass[] = "{0B8E1C27-5A44-4F6B-8E21-3C9D0A7B6E51}";
constexpr char kSquareClass[] = "{9A2F6D13-7E58-4B0C-A1D4-5F3E8B2C7A92}";
constexpr char kUnknownClass[] = "{00000000-0000-0000-0000-000000000000}";

// A small typed object; a size below zero refuses to be read, for the failure paths.
class IShape : public virtual ITypeSerializable
{
public:
    int size = 1;
};

template <char const* ClassId>
class TShape final : public IShape
{
public:
    char const* GetClassGUID() const override { return ClassId; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("size", size); }
    bool DeSerializeFrom(IReadDataStream const& stream) override { return stream.ReadInt("size", size) && size >= 0; }
};
using CCircle = TShape<kCircleClass>;
using CSquare = TShape<kSquareClass>;

[[maybe_unused]] bool const circleRegistered =
    Vela::Runtime::RegisterClass<CCircle, IShape>(kCircleClass, kShapeInterface);
[[maybe_unused]] bool const squareRegistered =
    Vela::Runtime::RegisterClass<CSquare, IShape>(kSquareClass, kShapeInterface);

using CShapeReader = Vela::Serialization::TRuntimeDeSerializer<IShape, kShapeInterface>;

// Counts the objects the reader creates, and sees them before their content is read.
class CCreationLog final : public CShapeReader::ICreationHook
{
public:
    void Execute(IShape* shape) override { sizesSeen.push_back(shape->size); }
    std::vector<int> sizesSeen;
};

// The typed record of a shape of that class and size.
template <class Shape>
void WriteRecord(CMemDataObject& stream, int size)
{
    Shape shape;
    shape.size = size;
    ASSERT_TRUE(CTypeSerializer(&shape).SerializeTo(stream));
}

// A circle of size 1 that the test holds, read into by a reader that logs what it creates.
struct CHeldCircle
{
    // Reads the typed record of a shape of that class and size.
    template <class Shape>
    bool Read(int size)
    {
        CMemDataObject stream;
        WriteRecord<Shape>(stream, size);
        return CShapeReader(&target, &log).DeSerializeFrom(stream);
    }

    CCircle held;
    IShape* target = &held;
    CCreationLog log;
};

TEST(TRuntimeDeSerializerTest, RecordOfAnotherClassIsRecreatedThroughTheRegistryAndTheHookSeesItFirst)
{
    CHeldCircle circle;
    ASSERT_TRUE(circle.Read<CSquare>(9));

    ASSERT_NE(&circle.held, circle.target);
    std::unique_ptr<IShape> const created(circle.target);
    EXPECT_STREQ(kSquareClass, created->GetClassGUID());
    EXPECT_EQ(9, created->size);
    EXPECT_EQ(std::vector<int>{1}, circle.log.sizesSeen);
    EXPECT_EQ(1, circle.held.size);
}

TEST(TRuntimeDeSerializerTest, RecordOfTheHeldClassIsReadInPlace)
{
    CHeldCircle circle;
    ASSERT_TRUE(circle.Read<CCircle>(4));
    EXPECT_EQ(&circle.held, circle.target);
    EXPECT_EQ(4, circle.held.size);
    EXPECT_TRUE(circle.log.sizesSeen.empty());
}

TEST(TRuntimeDeSerializerTest, NullRecordClearsTheTargetAndUnreadableRecordsFailWithoutObject)
{
    CMemDataObject nullRecord;
    ASSERT_TRUE(CTypeSerializer(nullptr).SerializeTo(nullRecord));

    CMemDataObject unknownClass;
    unknownClass.WriteBool("isNull", false);
    unknownClass.WriteString("type", kUnknownClass);

    // The content refuses to be read: the object made for it must be deleted (ASan).
    CMemDataObject badContent;
    WriteRecord<CSquare>(badContent, -1);

    CMemDataObject noHeader;

    struct Case
    {
        char const* name;
        CMemDataObject const* stream;
        bool read;
        bool cleared;
    };
    Case const cases[] = {
        {"null record", &nullRecord, true, true},
        {"unknown class", &unknownClass, false, true},
        {"content fails", &badContent, false, true},
        // Not a record at all: the held object stays.
        {"no isNull", &noHeader, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCircle held;
        IShape* target = &held;
        EXPECT_EQ(c.read, CShapeReader(&target).DeSerializeFrom(*c.stream));
        EXPECT_EQ(c.cleared ? nullptr : &held, target);
    }
}

TEST(TRuntimeDeSerializerTest, IncrementalRecordWithoutTypeUpdatesTheHeldObject)
{
    CSquare content;
    content.size = 12;
    CMemDataObject record;
    record.WriteObject("content", content);
    Vela::Testing::CIncrementalView const incremental(record);

    CCircle held;
    IShape* target = &held;
    EXPECT_TRUE(CShapeReader(&target).DeSerializeFrom(incremental));
    EXPECT_EQ(&held, target);
    EXPECT_EQ(12, held.size);

    IShape* empty = nullptr;
    EXPECT_FALSE(CShapeReader(&empty).DeSerializeFrom(incremental));
    // The same record read as a complete one lacks its header.
    EXPECT_FALSE(CShapeReader(&target).DeSerializeFrom(record));
}

TEST(TRuntimeDeSerializerTest, WithoutTargetTheResultIsKeptInTheReader)
{
    CMemDataObject stream;
    WriteRecord<CSquare>(stream, 3);

    CShapeReader reader;
    ASSERT_TRUE(reader.DeSerializeFrom(stream));
    std::unique_ptr<IShape> const created(reader.GetObject());
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(3, created->size);
}
}
}
