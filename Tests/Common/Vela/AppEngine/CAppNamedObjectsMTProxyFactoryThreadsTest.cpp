/*
 * Asks a proxy factory over a skin model for objects by name and interface identifier, and checks
 * which requests give a proxy and how values cross between the test's thread and the model's. The
 * fixture runs the model on a loop of its own, and the tests reach the model's string through
 * RunOn while they use the proxies directly. A read-only proxy fetches the string when it is read,
 * and a writable one passes its value on to the model. The last test builds a model without a
 * thread to show that the factory then gives nothing.
 */
#include "Vela/AppEngine/CAppNamedObjectsMTProxyFactory.h"

#include "ModelOnItsThread.h"
#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CAppNamedObjectsMTProxyFactory;
using Vela::AppEngine::Testing::CModelOnItsThread;
namespace InterfaceGuid = Vela::Runtime::InterfaceGuid;
namespace ModelObjects = Vela::AppEngine::ModelObjects;

// A preferences model on its own thread and a factory over it that makes pull-mode proxies,
// as the plug-in engine lends one.
class CAppNamedObjectsMTProxyFactoryThreadsTest : public testing::Test
{
protected:
    // Interface: the one the identifier names, which the result is cast back to.
    template <class Interface>
    std::unique_ptr<Interface> Create(char const* name, char const* interfaceGuid)
    {
        // The cast is unchecked, so Interface has to match the identifier passed beside it. The
        // caller owns the result, and a null from the factory becomes an empty pointer.
        return std::unique_ptr<Interface>(static_cast<Interface*>(factory.CreateObject(name, interfaceGuid)));
    }

    // Declared before the factory, which is given the model's address: members are destroyed in
    // reverse order, so the factory goes first.
    CModelOnItsThread preferences{"prefs", true};
    CAppNamedObjectsMTProxyFactory factory{&preferences.model, nullptr};
};

TEST_F(CAppNamedObjectsMTProxyFactoryThreadsTest, OnlyStringsOfTheModelAreProxied)
{
    // Null is expected for every row, whether the object is of another kind, the name is unknown,
    // or the name or the identifier is null.
    struct Case
    {
        char const* name;
        char const* interfaceGuid;
    };
    // Every object here offers the interface asked for, except where said.
    Case const cases[] = {
        {"gain", InterfaceGuid::TICaptureObjectParam},
        {"gain", InterfaceGuid::TIConstCaptureObjectParam},
        {"shape", InterfaceGuid::TICaptureObjectCurve},
        {"plane", InterfaceGuid::TIConstCaptureObjectSurface},
        {"setting", InterfaceGuid::TICaptureObjectCustomProperty},
        {"gain", InterfaceGuid::TIConstCaptureObjectString}, // not a string
        {"missing", InterfaceGuid::TIConstCaptureObjectString},
        {nullptr, InterfaceGuid::TIConstCaptureObjectString},
        {"label", nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string(c.name != nullptr ? c.name : "null") + " " +
                     (c.interfaceGuid != nullptr ? c.interfaceGuid : "null"));
        EXPECT_EQ(nullptr, factory.CreateObject(c.name, c.interfaceGuid));
    }
}

TEST_F(CAppNamedObjectsMTProxyFactoryThreadsTest, ReadOnlyStringProxyFollowsTheStringAtEachRead)
{
    auto const proxy = Create<ModelObjects::CConstString>("label", InterfaceGuid::TIConstCaptureObjectString);
    ASSERT_NE(nullptr, proxy);
    EXPECT_STREQ("initial", proxy->GetValue());

    Vela::Testing::CNotificationCounter changes(proxy->GetValueChangedEventProvider());
    Vela::Testing::RunOn(preferences.loop, [&] { preferences.label.SetValue("changed"); });
    // The write alone raises no event on the proxy. The next read fetches the new value and raises
    // it, so the count goes from 0 to 1 only after GetValue has returned "changed".
    EXPECT_EQ(0, changes.GetCount());
    EXPECT_STREQ("changed", proxy->GetValue());
    EXPECT_EQ(1, changes.GetCount());
}

TEST_F(CAppNamedObjectsMTProxyFactoryThreadsTest, WritableStringProxyWritesTheStringOnTheModelThread)
{
    auto const proxy = Create<ModelObjects::CString>("label", InterfaceGuid::TICaptureObjectString);
    ASSERT_NE(nullptr, proxy);
    proxy->SetValue("written");
    // The string is read on the model's own thread, where it lives, and not through the proxy,
    // which could answer with its own copy.
    Vela::Testing::RunOn(preferences.loop, [&] { EXPECT_STREQ("written", preferences.label.GetValue()); });
}

TEST_F(CAppNamedObjectsMTProxyFactoryThreadsTest, StringThatIsNotExposedIsFoundAllTheSame)
{
    auto const proxy = Create<ModelObjects::CConstString>("hidden", InterfaceGuid::TIConstCaptureObjectString);
    ASSERT_NE(nullptr, proxy);
    EXPECT_STREQ("secret", proxy->GetValue());
}

TEST_F(CAppNamedObjectsMTProxyFactoryThreadsTest, ModelWithoutThreadInvokerGivesNull)
{
    Vela::AppEngine::CSkinModel model(nullptr, nullptr, nullptr);
    Vela::DataModel::Objects::CCaptureString label;
    model.AddString("label", &label, 1, false);
    CAppNamedObjectsMTProxyFactory withoutThread(&model, nullptr);
    // The string is there under this name and the same identifier works in the tests above, so the
    // null comes from the missing invoker and not from the lookup.
    EXPECT_EQ(nullptr, withoutThread.CreateObject("label", InterfaceGuid::TIConstCaptureObjectString));
}
}
}
