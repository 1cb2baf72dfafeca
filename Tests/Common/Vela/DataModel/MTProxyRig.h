#pragma once

#include "Support/ThreadInvokerProbes.h"
#include "TimerProxyKinds.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/System/CMessageLoopThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Vela::DataModel::Testing
{
// The parameter kind beside the four object and text kinds of the timer proxies; its source
// takes numbers from -1000 to 1000.
struct CParamKind
{
    using CValue = double;
    using CInfo = Objects::IConstParamInfo;
    using CObject = Objects::CCaptureParam;
    static void Write(TICaptureValue<CValue>& target, int number) { target.SetValue(number); }
    static int Read(CValue value) { return static_cast<int>(value); }
};

// A source object owned by one message loop thread and a proxy of it owned by another, with
// the proxy's notifications recorded on its thread as "value N", "begin" and "end". Every
// access goes through the owning thread; the proxy thread's posts are counted.
// Proxy: one of the ten proxies, built on a Kind::CObject.
template <class Kind, class Proxy>
class TMTProxyRig
{
public:
    using CEvents = std::vector<std::string>;

    TMTProxyRig()
    {
        if constexpr (std::is_same_v<Kind, CParamKind>)
        {
            source.GetWritableInfo().SetMin(-1000.0);
            source.GetWritableInfo().SetMax(1000.0);
        }
    }

    ~TMTProxyRig() { DestroyProxy(); }

    // Null proxy invoker: pull mode.
    void MakeProxy(bool push)
    {
        Vela::Testing::RunOn(proxyLoop,
                             [&]
                             {
                                 proxy = std::make_unique<Proxy>(&source, push ? &proxyInvoker : nullptr, &sourceLoop);
                                 proxy->GetValueChangedEventProvider().AddCommand(&m_OnValue);
                                 proxy->GetBeginCaptureEventProvider().AddCommand(&m_OnBegin);
                                 proxy->GetEndCaptureEventProvider().AddCommand(&m_OnEnd);
                             });
    }

    void DestroyProxy()
    {
        Vela::Testing::RunOn(proxyLoop, [&] { proxy.reset(); });
    }

    // Runs on the source's thread.
    template <class Body>
    void OnSource(Body body)
    {
        Vela::Testing::RunOn(sourceLoop, [&] { body(source); });
    }

    // Runs on the proxy's thread.
    template <class Body>
    void OnProxy(Body body)
    {
        Vela::Testing::RunOn(proxyLoop, [&] { body(*proxy); });
    }

    void WriteSource(int number)
    {
        OnSource([&](typename Kind::CObject& object) { Kind::Write(object, number); });
    }

    // The proxy's value, read on its thread (in pull mode that read publishes).
    int ReadProxy()
    {
        int number = 0;
        OnProxy([&](Proxy& object) { number = Kind::Read(object.GetValue()); });
        return number;
    }

    // Waits until the proxy thread has run what was posted to it, then takes its events.
    CEvents DrainAndTake()
    {
        EXPECT_TRUE(Vela::Testing::DrainPosts(proxyLoop));
        CEvents taken;
        Vela::Testing::RunOn(proxyLoop, [&] { taken.swap(m_Events); });
        return taken;
    }

    // Declared first so that they outlive everything that invokes on them.
    Vela::System::CMessageLoopThread sourceLoop;
    Vela::System::CMessageLoopThread proxyLoop;
    Vela::Testing::CCountingInvoker proxyInvoker{proxyLoop};
    typename Kind::CObject source;
    std::unique_ptr<Proxy> proxy;

private:
    using CSelf = TMTProxyRig;

    // The value is read through the proxy inside its own notification, as widgets do.
    void OnValue() { m_Events.push_back("value " + std::to_string(Kind::Read(proxy->GetValue()))); }
    void OnBegin() { m_Events.push_back("begin"); }
    void OnEnd() { m_Events.push_back("end"); }

    CEvents m_Events;
    Vela::Core::TCommand<CSelf> m_OnValue{&CSelf::OnValue, this};
    Vela::Core::TCommand<CSelf> m_OnBegin{&CSelf::OnBegin, this};
    Vela::Core::TCommand<CSelf> m_OnEnd{&CSelf::OnEnd, this};
};

template <class KindType, class ProxyType>
struct TMTProxyInstance
{
    using Kind = KindType;
    using Proxy = ProxyType;
};

// The fixture of the tests that run over the proxy instances: a rig whose source holds 1.
// Instance: a TMTProxyInstance.
template <class Instance>
class TMTProxyTest : public ::testing::Test
{
protected:
    using Kind = typename Instance::Kind;
    using Proxy = typename Instance::Proxy;
    // Parameters and strings compare their values; objects never do.
    static constexpr bool kComparesValues = !std::is_reference_v<typename Kind::CValue>;

    TMTProxyTest() { rig.WriteSource(1); }

    TMTProxyRig<Kind, Proxy> rig;
};
}
