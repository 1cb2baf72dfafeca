#include "Vela/Audio/Plugin/CInputStringsSerializer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Vela::Audio::Plugin::CInputStringsDeSerializer;
using Vela::Audio::Plugin::CInputStringsSerializer;
using Vela::Serialization::CMemDataObject;
using CInfos = Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CStringInfo,
    Vela::DataModel::Objects::IConstStringInfo, Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstStringInfo>>;

// Three texts whose defaults are "d0", "d1", "d2", set to "v0", "v1", "v2".
class CInputStringsSerializerTest : public testing::Test
{
protected:
    CInputStringsSerializerTest()
        : m_infos(MakeInfos())
        , m_strings(m_infos, nullptr)
    {
        for (int i = 0; i < m_strings.GetCount(); ++i)
            m_strings.GetItem(i).SetValue(("v" + std::to_string(i)).c_str());
    }

    static CInfos MakeInfos()
    {
        CInfos infos;
        infos.SetCount(3, false);
        for (int i = 0; i < 3; ++i)
            infos.GetItem(i).SetDefault(("d" + std::to_string(i)).c_str());
        return infos;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_strings.GetCount(); ++i)
            texts.push_back(std::unique_ptr<char[]>(m_strings.GetAt(i).CreateValue()).get());
        return texts;
    }

    CInfos m_infos;
    Vela::Audio::Plugin::CMTRefCountStringFactories m_strings;
};

TEST_F(CInputStringsSerializerTest, TextsSurviveAWriteAndRead)
{
    CMemDataObject stream;
    ASSERT_TRUE(CInputStringsSerializer(m_strings).SerializeTo(stream));
    m_strings.GetItem(1).SetValue("changed");

    EXPECT_TRUE(CInputStringsDeSerializer(m_strings).DeSerializeFrom(stream));
    EXPECT_EQ((std::vector<std::string>{"v0", "v1", "v2"}), Texts());
}

TEST_F(CInputStringsSerializerTest, AbsentTextIsResetInACompleteStreamAndKeptInAnIncrementalOne)
{
    CMemDataObject stream;
    stream.WriteString("s1", "new");

    EXPECT_TRUE(CInputStringsDeSerializer(m_strings).DeSerializeFrom(VelaTest::CIncrementalView(stream)));
    EXPECT_EQ((std::vector<std::string>{"v0", "new", "v2"}), Texts());

    EXPECT_FALSE(CInputStringsDeSerializer(m_strings).DeSerializeFrom(stream));
    EXPECT_EQ((std::vector<std::string>{"d0", "new", "d2"}), Texts());
}
}
