/*
 * Checks how the values of a plugin's input parameters are written to a data stream and read back
 * through a pair of serializer classes. The stream holds a "count" and one double per parameter
 * under "p0", "p1" and so on. A complete stream resets the parameters it has no value for, while
 * an incremental one leaves them alone. The fixture's defaults, 100 and up, differ from its
 * starting values, 0 to 8, so the tests can tell a reset from an untouched value.
 */
#include "Vela/Audio/Plugin/CInputParamsSerializer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/INotify.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Vela::Serialization::CMemDataObject;
using CParams = Vela::CoreUtilities::TDynamicCollection<
    Vela::DataModel::Objects::CMTCaptureParam,
    Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>,
    Vela::Audio::Plugin::IPluginGUIConnections::CInputParams>;

class CCounter final : public Vela::Core::INotify
{
public:
    void OnNotify() override { ++count; }
    int count = 0;
};

// Nine parameters whose defaults are 100 + their index and whose values start at their index.
class CInputParamsSerializerTest : public testing::Test
{
protected:
    CInputParamsSerializerTest()
        : m_Begins()
        , m_Ends()
        , m_Params(9)
    {
        for (int i = 0; i < m_Params.GetCount(); ++i)
        {
            Vela::DataModel::Objects::CMTCaptureParam& param = m_Params.GetItem(i);
            param.GetWritableInfo() = Vela::DataModel::Objects::CParamInfo(2, "p", nullptr, nullptr, nullptr, nullptr,
                                                                           -1000.0, 1000.0, 100.0 + i);
            // Set before the listeners are attached, so the setup does not add to the capture
            // counts.
            param.SetValue(i);
            param.GetBeginCaptureEventProvider().AddListener(&m_Begins);
            param.GetEndCaptureEventProvider().AddListener(&m_Ends);
        }
    }
    std::vector<double> Values() const
    {
        std::vector<double> values;
        for (int i = 0; i < m_Params.GetCount(); ++i)
            values.push_back(m_Params.GetAt(i).GetValue());
        return values;
    }

    // Before the parameters, so that they outlive the parameters that call them.
    CCounter m_Begins;
    CCounter m_Ends;
    CParams m_Params;
};

TEST_F(CInputParamsSerializerTest, WritesTheCountAndEachValueInItsOwnUnit)
{
    // This value is expected back as it is, not as its place in the range, which would be (-250.5
    // + 1000) / 2000 = 0.37475.
    m_Params.GetItem(4).SetValue(-250.5);
    CMemDataObject stream;
    ASSERT_TRUE(CInputParamsSerializer(m_Params).SerializeTo(stream));

    std::int32_t count = 0;
    EXPECT_TRUE(stream.ReadInt("count", count));
    EXPECT_EQ(9, count);
    double value = 0.0;
    EXPECT_TRUE(stream.ReadDouble("p4", value));
    EXPECT_EQ(-250.5, value);
    EXPECT_TRUE(stream.ReadDouble("p8", value));
    EXPECT_FALSE(stream.ReadDouble("p9", value));
}

TEST_F(CInputParamsSerializerTest, ReadsTheCurrentListLengthAndMissingValuesTakeTheirDefault)
{
    // A longer stored list than the engine has: only p0 to p8 are read.
    CMemDataObject stream;
    stream.WriteInt("count", 20);
    for (int i = 0; i < 20; ++i)
        if (i != 3)
            stream.WriteDouble(("p" + std::to_string(i)).c_str(), 50.0 + i);

    // The result is true although p3 is missing: the stream has its count, and p3 takes its
    // default, 100 + 3 = 103. The stored 20 does not change the length of the list.
    EXPECT_TRUE(CInputParamsDeSerializer(m_Params).DeSerializeFrom(stream));

    EXPECT_EQ((std::vector<double>{50, 51, 52, 103, 54, 55, 56, 57, 58}), Values());
    // One begin and one end for each of the nine parameters, the defaulted p3 included.
    EXPECT_EQ(9, m_Begins.count);
    EXPECT_EQ(9, m_Ends.count);
}

TEST_F(CInputParamsSerializerTest, EmptyCompleteStreamResetsEveryParameterAndReportsNoCount)
{
    CMemDataObject empty;
    EXPECT_FALSE(CInputParamsDeSerializer(m_Params).DeSerializeFrom(empty));
    EXPECT_EQ((std::vector<double>{100, 101, 102, 103, 104, 105, 106, 107, 108}), Values());
}

TEST_F(CInputParamsSerializerTest, IncrementalStreamChangesOnlyTheValuesItHolds)
{
    CMemDataObject difference;
    difference.WriteDouble("p2", -7.0);
    Vela::Testing::CIncrementalView const incremental(difference);

    // An incremental stream needs no count to succeed, unlike the empty complete stream above.
    EXPECT_TRUE(CInputParamsDeSerializer(m_Params).DeSerializeFrom(incremental));

    EXPECT_EQ((std::vector<double>{0, 1, -7, 3, 4, 5, 6, 7, 8}), Values());
    EXPECT_EQ(1, m_Begins.count);
}

TEST_F(CInputParamsSerializerTest, ValuesOutsideTheRangeLoadAsTheNearestLimitAndNaNAsTheDefault)
{
    // The index of a value is that of its parameter. The large ones end at 1000 or -1000, while
    // the NaN at index 6 gives that parameter's default, 100 + 6 = 106. 999.5 is inside the range
    // and keeps its fraction.
    double const values[] = {1e30,
                             -1e30,
                             2147483648.0,
                             -2147483648.0,
                             4294967296.0,
                             1.2345678901234568e22,
                             std::numeric_limits<double>::quiet_NaN(),
                             -0.0,
                             999.5};
    CMemDataObject stream;
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(stream.WriteDouble(("p" + std::to_string(i)).c_str(), values[i]));
    // No count was written, so the result, which reports that, is left unchecked.
    CInputParamsDeSerializer(m_Params).DeSerializeFrom(stream);
    std::vector<double> const expected = {1000.0, -1000.0, 1000.0, -1000.0, 1000.0, 1000.0, 106.0, -0.0, 999.5};
    EXPECT_EQ(expected, Values());
}
}
}
