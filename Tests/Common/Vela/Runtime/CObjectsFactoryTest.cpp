/*
 * Exercises the class registry, which maps a pair of class and interface identifiers to a factory
 * and answers a request for that pair with a new object. The load-time test uses the image's
 * shared registry, filled by two static initialisers before the tests run. Tests of the table
 * itself build a local CObjectsFactory and register stack factories by address, so they leave the
 * shared one alone. Factories return void pointers, so a caller must cast to exactly the interface
 * the factory was built for and then owns the object.
 */
#include "Vela/Runtime/CObjectsFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Runtime::CObjectsFactory;
using Vela::Runtime::TObjectFactory;

// The identifiers differ only in their last digit, so a lookup that compared less than the whole
// text would confuse them.
constexpr char kShapeClass[] = "{6A1D7C1E-0000-4000-8000-000000000001}";
constexpr char kAreaInterface[] = "{6A1D7C1E-0000-4000-8000-000000000002}";
constexpr char kNameInterface[] = "{6A1D7C1E-0000-4000-8000-000000000003}";
constexpr char kUnknown[] = "{6A1D7C1E-0000-4000-8000-000000000004}";

class IArea
{
public:
    // The tests delete a CSquare through its interface pointer, which is defined behaviour only
    // with a virtual destructor.
    virtual ~IArea() = default;
    virtual int Area() const = 0;
};

class IName
{
public:
    virtual ~IName() = default;
    virtual char const* Name() const = 0;
};

// Two bases, so the two interface views of one object sit at different addresses.
class CSquare final : public IArea, public IName
{
public:
    int Area() const override { return 9; }
    char const* Name() const override { return "square"; }
};

// Registered while the test executable loads, as a plug-in's units do.
bool const g_registeredAsArea = Vela::Runtime::RegisterClass<CSquare, IArea>(kShapeClass, kAreaInterface);
// This repeats the class identifier but is no duplicate, because the key is the pair of class and
// interface.
bool const g_registeredAsName = Vela::Runtime::RegisterClass<CSquare, IName>(kShapeClass, kNameInterface);

TEST(CObjectsFactoryTest, ClassRegisteredAtLoadIsCreatedAsEachOfItsInterfaces)
{
    EXPECT_TRUE(g_registeredAsArea);
    EXPECT_TRUE(g_registeredAsName);
    EXPECT_TRUE(Vela::Runtime::IsObjectRegistered(kShapeClass, kAreaInterface));
    EXPECT_TRUE(Vela::Runtime::IsObjectRegistered(kShapeClass, kNameInterface));

    // These are two separate squares, one for each call, so each pointer owns its own object.
    std::unique_ptr<IArea> const area(Vela::Runtime::CreateObjectAs<IArea>(kShapeClass, kAreaInterface));
    std::unique_ptr<IName> const name(Vela::Runtime::CreateObjectAs<IName>(kShapeClass, kNameInterface));
    ASSERT_NE(nullptr, area);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(9, area->Area());
    EXPECT_STREQ("square", name->Name());
}

TEST(CObjectsFactoryTest, RegistryTableAnswersOnlyRegisteredPairs)
{
    CObjectsFactory registry;
    TObjectFactory<CSquare, IArea> areaFactory(kShapeClass, kAreaInterface);
    // The factory is a local variable, so the registry must use its address without ever deleting
    // it.
    ASSERT_TRUE(registry.RegisterFactory(kShapeClass, kAreaInterface, &areaFactory));

    struct Case
    {
        char const* what;
        char const* classId;
        char const* interfaceId;
        bool registered;
    };
    Case const cases[] = {
        {"registered pair", kShapeClass, kAreaInterface, true},
        {"known class, wrong interface", kShapeClass, kNameInterface, false},
        {"unknown class", kUnknown, kAreaInterface, false},
        {"identifiers swapped", kAreaInterface, kShapeClass, false},
        {"null class", nullptr, kAreaInterface, false},
        {"null interface", kShapeClass, nullptr, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.registered, registry.IsRegistered(c.classId, c.interfaceId));
        // The cast from void* does not adjust the address, so it holds only because the factory
        // already returns the IArea view. For an unregistered pair the null stays null and the
        // owner deletes nothing.
        std::unique_ptr<IArea> const object(static_cast<IArea*>(registry.CreateObject(c.classId, c.interfaceId)));
        EXPECT_EQ(c.registered, object != nullptr);
    }
}

// A factory that counts its calls, to show which of two registrations answers.
class CCountingFactory final : public Vela::Runtime::IObjectFactory
{
public:
    // The call is counted before it is forwarded, so a request that the inner factory refuses
    // counts too.
    void* CreateObject(char const* classId, char const* interfaceId) override
    {
        ++calls;
        return m_Inner.CreateObject(classId, interfaceId);
    }
    // Passing the identifier as both halves of the pair mirrors creation by identifier, and such
    // calls are counted as well.
    void* CreateObjectByGuid(char const* id) override { return CreateObject(id, id); }

    int calls = 0;

private:
    TObjectFactory<CSquare, IArea> m_Inner{kShapeClass, kAreaInterface};
};

TEST(CObjectsFactoryTest, DuplicateRegistrationIsRefusedAndFirstFactoryStays)
{
    CObjectsFactory registry;
    CCountingFactory first;
    CCountingFactory second;
    EXPECT_TRUE(registry.RegisterFactory(kShapeClass, kAreaInterface, &first));
    // Both factories make the same class, so the object could not tell which one answered; the
    // call counts 1 and 0 do.
    EXPECT_FALSE(registry.RegisterFactory(kShapeClass, kAreaInterface, &second));

    std::unique_ptr<IArea> const object(static_cast<IArea*>(registry.CreateObject(kShapeClass, kAreaInterface)));
    EXPECT_NE(nullptr, object);
    EXPECT_EQ(1, first.calls);
    EXPECT_EQ(0, second.calls);
}

TEST(CObjectsFactoryTest, RegistrationWithNullIdentifierOrFactoryIsRefused)
{
    CObjectsFactory registry;
    TObjectFactory<CSquare, IArea> factory(kShapeClass, kAreaInterface);
    EXPECT_FALSE(registry.RegisterFactory(nullptr, kAreaInterface, &factory));
    EXPECT_FALSE(registry.RegisterFactory(kShapeClass, nullptr, &factory));
    EXPECT_FALSE(registry.RegisterFactory(kShapeClass, kAreaInterface, nullptr));
    // None of the three refused calls may leave an entry behind for the valid pair they partly
    // named.
    EXPECT_FALSE(registry.IsRegistered(kShapeClass, kAreaInterface));
}

TEST(CObjectsFactoryTest, FactoryMakesOnlyItsOwnPair)
{
    TObjectFactory<CSquare, IName> factory(kShapeClass, kNameInterface);
    std::unique_ptr<IName> const made(static_cast<IName*>(factory.CreateObject(kShapeClass, kNameInterface)));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("square", made->Name());
    // The factory checks the pair itself and does not rely on a registry to have matched it first.
    EXPECT_EQ(nullptr, factory.CreateObject(kShapeClass, kAreaInterface));
    EXPECT_EQ(nullptr, factory.CreateObject(nullptr, nullptr));
    // Its class is registered under another interface identifier than its own.
    EXPECT_EQ(nullptr, factory.CreateObjectByGuid(kShapeClass));
}

TEST(CObjectsFactoryTest, ClassRegisteredUnderItsOwnIdentifierIsCreatedByGuid)
{
    CObjectsFactory registry;
    // With the class as its own interface, the void pointer is a CSquare address, so the cast
    // below must name CSquare and not one of its bases.
    TObjectFactory<CSquare, CSquare> factory(kShapeClass, kShapeClass);
    ASSERT_TRUE(registry.RegisterFactory(kShapeClass, kShapeClass, &factory));
    std::unique_ptr<CSquare> const made(static_cast<CSquare*>(registry.CreateObjectByGuid(kShapeClass)));
    EXPECT_NE(nullptr, made);
    EXPECT_EQ(nullptr, registry.CreateObjectByGuid(kUnknown));
}
}
}
