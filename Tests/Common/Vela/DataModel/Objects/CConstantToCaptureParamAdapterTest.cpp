#include "Vela/DataModel/Objects/CConstantToCaptureParamAdapter.h"

#include "Vela/Math/CConstant.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CConstantToCaptureParamAdapter;

// Reports its own deletion, to tell an owned constant from a borrowed one.
class CTrackedConstant : public Vela::Math::CConstant
{
public:
    CTrackedConstant(double value, bool& deleted)
        : CConstant(value)
        , m_Deleted(deleted)
    {
    }
    ~CTrackedConstant() override { m_Deleted = true; }

private:
    bool& m_Deleted;
};

// The constant of a CDrivenParam, in a base listed before the adapter's, so that it is built
// before the adapter takes its address: a member would still be raw memory then, and the
// conversion to the adapter's interface reads its virtual base's place from that memory.
struct CDrivenConstant
{
    Vela::Math::CConstant m_Input;
};

// A formula-driven parameter: it announces that its constant's input moved.
class CDrivenParam : private CDrivenConstant, public CConstantToCaptureParamAdapter
{
public:
    CDrivenParam()
        : CConstantToCaptureParamAdapter(&m_Input, false)
    {
    }
    void Set(double value)
    {
        m_Input.SetValue(value);
        NotifyValueChanged();
    }
};

TEST(CConstantToCaptureParamAdapterTest, WithoutAConstantItReadsZeroAndIsNeverCaptured)
{
    CConstantToCaptureParamAdapter const adapter;
    EXPECT_EQ(0.0, adapter.GetValue());
    EXPECT_FALSE(adapter.IsCaptured());
    EXPECT_EQ(&adapter.GetInfo(), &adapter.GetObjectInfo());
}

TEST(CConstantToCaptureParamAdapterTest, EveryReadAsksTheConstantAndNothingIsClamped)
{
    bool deleted = false;
    CTrackedConstant constant(25.0, deleted);
    {
        CConstantToCaptureParamAdapter adapter(&constant, false);
        adapter.GetWritableInfo().SetMax(1.0);
        EXPECT_EQ(25.0, adapter.GetValue());
        constant.SetValue(-3.0);
        EXPECT_EQ(-3.0, adapter.GetValue());
    }
    EXPECT_FALSE(deleted);

    bool ownedDeleted = false;
    {
        CConstantToCaptureParamAdapter const adapter(new CTrackedConstant(1.0, ownedDeleted), true);
    }
    EXPECT_TRUE(ownedDeleted);
}

TEST(CConstantToCaptureParamAdapterTest, ADerivedParameterAnnouncesItsChanges)
{
    CDrivenParam param;
    int notifications = 0;
    double seen = 0.0;
    struct CListener : Vela::Core::INotify
    {
        CListener(CDrivenParam& param, int& count, double& seen)
            : m_Param(param)
            , m_Count(count)
            , m_Seen(seen)
        {
        }
        void OnNotify() override
        {
            ++m_Count;
            m_Seen = m_Param.GetValue();
        }
        CDrivenParam& m_Param;
        int& m_Count;
        double& m_Seen;
    } listener(param, notifications, seen);
    param.GetValueChangedEventProvider().AddListener(&listener);
    param.Set(0.7);
    EXPECT_EQ(1, notifications);
    EXPECT_EQ(0.7, seen);
    Vela::Core::INotify* self = &listener;
    param.GetValueChangedEventProvider().RemoveListener(self, false);
}
}
}
