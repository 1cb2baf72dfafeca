/*
 * Exercises an element that pairs a name with a pointer to a shape, in both directions. Writing
 * must give a child record with a null flag, the class id and the content. Reading runs from one
 * table of hand-written records, each against a fresh element that already holds a round shape, so
 * keeping, replacing and dropping that shape can be told apart. A count of living shapes, taken
 * before the held one is made, reveals both leaks and missed deletions.
 */
#include "Vela/Serialization/TSerializableNamedTypedPointer.h"

#include "CountedShapes.h"
#include "Support/CHandWrittenRecord.h"
#include "Support/CIncrementalView.h"
#include "Support/XmlText.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;
using namespace Vela::Serialization::Testing;
using Vela::Testing::XmlText;

constexpr char kUnknownClass[] = "{00000000-0000-0000-0000-000000000000}";

using Vela::Testing::CHandWrittenRecord;

TEST(TSerializableNamedTypedPointerTest, AnObjectIsStoredAsItsTypedRecordAndNoObjectAsANullRecord)
{
    std::unique_ptr<char[]> const contentName(CTypeSerializer::NewContentName(kRoundClass));
    // The length is pinned on its own because the XML comparison below builds its expected text
    // from the same function, and so would accept whatever name it returned.
    ASSERT_EQ(60u, std::string(contentName.get()).size());

    CRound round(4);
    CXmlDataObject document("element");
    // The temporary element gets the address of a local, so its destruction must leave the shape
    // alone: the element does not own what it points to.
    ASSERT_TRUE(CNamedShape("curve1", &round).SerializeTo(document));
    EXPECT_EQ(
        std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?><element name=\"curve1\"><value isNull=\"0\" type=\"") +
            kRoundClass + "\"><" + contentName.get() + " size=\"4\" /></value></element>",
        XmlText(document));

    CXmlDataObject empty("element");
    ASSERT_TRUE(CNamedShape("curve2", nullptr).SerializeTo(empty));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><element name=\"curve2\"><value isNull=\"1\" /></element>",
              XmlText(empty));
}

TEST(TSerializableNamedTypedPointerTest, ReadingKeepsAnObjectOfTheStoredClassAndDeletesOneItReplaces)
{
    auto typed = [](char const* classId, char const* contentName, int size)
    {
        // Captures by value because the returned function runs from the case table, long after the
        // parameters of typed are gone.
        return [=](IWriteDataStream& stream)
        {
            stream.WriteBool("isNull", false);
            stream.WriteString("type", classId);
            // Owns the generated name until WriteObject has returned. It is built even when a
            // plain content name is given, and then simply goes unused.
            std::unique_ptr<char[]> const encoded(CTypeSerializer::NewContentName(classId));
            stream.WriteObject(contentName != nullptr ? contentName : encoded.get(),
                               CHandWrittenRecord([=](IWriteDataStream& content) { content.WriteInt("size", size); }));
        };
    };
    enum class EObject
    {
        Held,
        None,
        // A new object of the stored class.
        NewBox,
    };
    struct Case
    {
        char const* name;
        std::function<void(IWriteDataStream&)> value;
        bool incremental;
        bool read;
        EObject object;
        // Checked only when an object is left, so the 0 in the rows expecting None is never
        // compared.
        int size;
    };
    Case const cases[] = {
        {"null record", [](IWriteDataStream& s) { s.WriteBool("isNull", true); }, false, true, EObject::None, 0},
        {"the held class", typed(kRoundClass, nullptr, 5), false, true, EObject::Held, 5},
        {"another class", typed(kBoxClass, nullptr, 6), false, true, EObject::NewBox, 6},
        {"a plain content child", typed(kBoxClass, "content", 8), false, true, EObject::NewBox, 8},
        {"an unknown class", typed(kUnknownClass, nullptr, 2), false, false, EObject::None, 0},
        {"an unknown class, incremental", typed(kUnknownClass, nullptr, 2), true, true, EObject::None, 0},
        // The held object refuses the content: a complete stream leaves no object.
        {"the held class refusing its content", typed(kRoundClass, nullptr, -1), false, false, EObject::None, 0},
        {"no record, complete", nullptr, false, false, EObject::None, 0},
        {"no record, incremental", nullptr, true, true, EObject::Held, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        stream.WriteString("name", "curve1");
        // A nullptr in the table makes an empty function, which tests false. The stream then holds
        // the name and no "value" entry whatsoever, unlike the null record.
        if (c.value)
            stream.WriteObject("value", CHandWrittenRecord(c.value));
        Vela::Testing::CIncrementalView const view(stream);
        IReadDataStream const& source = c.incremental ? static_cast<IReadDataStream const&>(view) : stream;

        int const aliveBefore = ICountedShape::GetAlive();
        // Size 1 appears in none of the stored records, so finding it afterwards means the shape
        // was left untouched, while 5 in the same shape means it was read in place.
        auto* const held = new CRound(1);
        CNamedShape element("old", held);
        EXPECT_EQ(c.read, element.DeSerializeFrom(source));
        EXPECT_STREQ("curve1", element.name.GetString());
        // Whatever happened, the element's object is the only one alive: the one it
        // replaced was deleted, and nothing the read made was lost.
        EXPECT_EQ(aliveBefore + (element.object != nullptr ? 1 : 0), ICountedShape::GetAlive());
        switch (c.object)
        {
        case EObject::Held:
            EXPECT_EQ(held, element.object);
            break;
        case EObject::None:
            EXPECT_EQ(nullptr, element.object);
            break;
        case EObject::NewBox:
            ASSERT_NE(nullptr, element.object);
            // The class id is compared rather than the address, since a new box could be allocated
            // where the deleted round shape used to be.
            EXPECT_STREQ(kBoxClass, element.object->GetClassGUID());
            break;
        }
        if (element.object != nullptr)
        {
            EXPECT_EQ(c.size, element.object->size);
        }
        // Released through the element and not through held, which dangles in the rows where the
        // read deleted the round shape.
        DeleteHeldObject(element);
    }
}
}
}
