/*
 * Takes a collection of two curves through the input objects serializer and deserializer, with an
 * in-memory data object as the stream. Each test fills the stream, either from the collection or
 * with records written by hand, reads it back into the fixture's curves and compares both the
 * values they now hold and what the creation hook was shown. Together the tests tell apart a curve
 * made from its record, one reset to its default, one updated in place of a new creation and one
 * that the stream leaves alone.
 */
#include "Vela/Audio/Plugin/TInputObjectsSerializer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Math;
using Vela::Serialization::CMemDataObject;
using CInfos =
    Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CCurveInfo,
                                            Vela::DataModel::Objects::IConstCurveInfo,
                                            Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstCurveInfo>>;
using CCurvesSerializer = Vela::Audio::Plugin::TInputObjectsSerializer<IFunction>;
using CCurvesDeSerializer = Vela::Audio::Plugin::TInputObjectsDeSerializer<IFunction>;

class CCreationLog final : public CCurvesDeSerializer::ICreationHook
{
public:
    // A constant function gives its own constant at any point, so evaluating at 0 identifies the
    // curve that was created.
    void Execute(IFunction* function) override { created.push_back(function->Evaluate(0.0)); }
    std::vector<double> created;
};

// A record written by hand: an optional "type" and the content under the plain name "content".
class CHandRecord final : public Vela::Serialization::ISerialize
{
public:
    // The content is kept by reference: a temporary passed here lives only to the end of the full
    // expression, so the record must be written in the same statement that builds it.
    CHandRecord(char const* type, IFunction const& content)
        : m_Type(type)
        , m_Content(content)
    {
    }
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        // A null type leaves out both "isNull" and "type", and the first write that fails ends the
        // record.
        if (m_Type != nullptr && !(stream.WriteBool("isNull", false) && stream.WriteString("type", m_Type)))
            return false;
        return stream.WriteObject("content", m_Content);
    }

private:
    char const* m_Type;
    IFunction const& m_Content;
};

// Two curves, constant 1 and constant 2, over descriptions whose default is the constant 0.
class TInputObjectsSerializerTest : public testing::Test
{
protected:
    TInputObjectsSerializerTest()
        : m_Infos(2)
        , m_Curves(m_Infos, nullptr)
    {
        m_Curves.GetItem(0).SetValue(CConstantFunction(1.0));
        m_Curves.GetItem(1).SetValue(CConstantFunction(2.0));
    }

    std::vector<double> Values() const
    {
        std::vector<double> values;
        // CreateValue hands over a new object, which the unique_ptr deletes once its value is
        // read.
        for (int i = 0; i < m_Curves.GetCount(); ++i)
            values.push_back(std::unique_ptr<IFunction>(m_Curves.GetAt(i).CreateValue())->Evaluate(0.0));
        return values;
    }

    // Declared before m_Curves, which is built from it and so must be constructed after it and
    // destroyed before it.
    CInfos m_Infos;
    Vela::Audio::Plugin::CMTRefCountCurveFactories m_Curves;
    CCreationLog m_Log;
};

TEST_F(TInputObjectsSerializerTest, ValuesAreRecreatedFromTheirTypedRecordsAndTheHookSeesEach)
{
    CMemDataObject stream;
    ASSERT_TRUE(CCurvesSerializer(m_Curves).SerializeTo(stream));
    // Overwriting both curves after saving means that 1 and 2 can come back only from the stream.
    m_Curves.GetItem(0).SetValue(CConstantFunction(7.0));
    m_Curves.GetItem(1).SetValue(CConstantFunction(8.0));

    EXPECT_TRUE(CCurvesDeSerializer(m_Curves, &m_Log).DeSerializeFrom(stream));

    EXPECT_EQ((std::vector<double>{1.0, 2.0}), Values());
    EXPECT_EQ(2u, m_Log.created.size());
}

TEST_F(TInputObjectsSerializerTest, AbsentOrUnreadableRecordOfACompleteStreamGivesTheDefault)
{
    CMemDataObject stream;
    // The count announces two curves, but only obj0 has a record and its 5 is not used, so both
    // end at the default 0 and the hook sees both defaults.
    stream.WriteInt("count", 2);
    stream.WriteObject("obj0", CHandRecord("{00000000-0000-0000-0000-000000000000}", CConstantFunction(5.0)));

    EXPECT_TRUE(CCurvesDeSerializer(m_Curves, &m_Log).DeSerializeFrom(stream));

    EXPECT_EQ((std::vector<double>{0.0, 0.0}), Values());
    EXPECT_EQ((std::vector<double>{0.0, 0.0}), m_Log.created);
}

TEST_F(TInputObjectsSerializerTest, IncrementalRecordWithoutTypeUpdatesACopyOfTheCurrentValue)
{
    CMemDataObject stream;
    // With no count and no obj1, the second curve keeps its 2, while obj0 goes from 1 to 9 without
    // the hook being called.
    stream.WriteObject("obj0", CHandRecord(nullptr, CConstantFunction(9.0)));

    EXPECT_TRUE(CCurvesDeSerializer(m_Curves, &m_Log).DeSerializeFrom(Vela::Testing::CIncrementalView(stream)));

    EXPECT_EQ((std::vector<double>{9.0, 2.0}), Values());
    EXPECT_TRUE(m_Log.created.empty());
}
}
}
