/*
 * Checks the commands that bind a member function to an object and run it later, with or without
 * an argument or a result. Members of the base class are bound to a derived object, so the log and
 * the results show whether virtual dispatch survives the binding. The argument wrapper stores an
 * argument together with a command, which lets it run without being given one. A destruction
 * counter shows that it deletes this argument only when told that it owns it.
 */
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TConstArgCommand.h"
#include "Vela/Core/TConstCommand.h"
#include "Vela/Core/TReturnCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// Each logging member appends its own tag, and its argument if it has one, so the log tells which
// function ran and with what value.
class CBase
{
public:
    virtual ~CBase() = default;
    virtual void Run() { log += "base"; }
    void ConstRun() const { log += "const"; }
    virtual void Take(int value) { log += "take" + std::to_string(value); }
    void ConstTake(int value) const { log += "ctake" + std::to_string(value); }
    virtual bool Answer() { return false; }
    bool Check(std::string const& text) { return text == "ok"; }

    // Mutable because the const members write to it too.
    mutable std::string log;
};

// Overrides, so the commands bound to the base's members must dispatch here.
class CDerived : public CBase
{
public:
    void Run() override { log += "derived"; }
    void Take(int value) override { log += "dtake" + std::to_string(value); }
    bool Answer() override { return true; }
};

// An argument object that counts its destructions.
struct CArgument
{
    explicit CArgument(int& destroyed, int value = 0)
        : destroyed(destroyed)
        , value(value)
    {
    }
    virtual ~CArgument() { ++destroyed; }
    // Refers to the test's counter, which can still be read once the argument is deleted.
    int& destroyed;
    int value;
};

struct CArgumentReader
{
    int seen = 0;
    // Null is recorded as -1, which differs from the 0 that stands for no call so far.
    void ReadPointer(CArgument* argument) { seen = argument != nullptr ? argument->value : -1; }
    void ReadReference(CArgument const& argument) { seen = argument.value; }
    void ReadValue(int value) { seen = value; }
};

TEST(CommandsTest, BoundCommandsCallTheirMemberOnTheirObjectWithVirtualDispatch)
{
    CDerived object;
    // Run, Take and Answer must reach the overrides in CDerived, while ConstRun, ConstTake and
    // Check are not virtual and stay with the base.
    TCommand<CBase> run(&CBase::Run, &object);
    TConstCommand<CBase> constRun(&CBase::ConstRun, &object);
    TArgCommand<CBase, int> take(&CBase::Take, &object);
    TConstArgCommand<CBase, int> constTake(&CBase::ConstTake, &object);
    TReturnCommand<CBase, bool> answer(&CBase::Answer, &object);
    TArgReturnCommand<CBase, bool, std::string const&> check(&CBase::Check, &object);

    // Calling through the interface checks that a holder that does not know the bound class gets
    // the same call.
    ICommand& asCommand = run;
    asCommand.Execute();
    constRun.Execute();
    TIArgCommand<int>& asArgCommand = take;
    asArgCommand.Execute(3);
    constTake.Execute(4);
    // Both overrides show by their tags, "derived" and "dtake3", and the single log also fixes the
    // order of the four calls.
    EXPECT_EQ("derivedconstdtake3ctake4", object.log);
    // True can come only from the override, as the base answers false.
    EXPECT_TRUE(answer.Execute());
    EXPECT_TRUE(check.Execute("ok"));
    EXPECT_FALSE(check.Execute("no"));
}

TEST(CommandsTest, ArgumentWrapperRunsWithItsFixedArgumentAndDeletesOnlyWhatItOwns)
{
    int destroyed = 0;
    CArgumentReader reader;
    using CPointerCommand = TArgCommand<CArgumentReader, CArgument*>;
    using CReferenceCommand = TArgCommand<CArgumentReader, CArgument const&>;
    {
        // The command is a temporary, so the wrapper has to keep a copy of it for the later
        // Execute. The final true hands over the argument, and the inner scope ends the wrapper so
        // that the deletion can be counted.
        TArgCommandWrapper<CPointerCommand> owning(CPointerCommand(&CArgumentReader::ReadPointer, &reader),
                                                   new CArgument(destroyed, 5), true);
        owning.Execute();
        EXPECT_EQ(5, reader.seen);
    }
    EXPECT_EQ(1, destroyed);

    // Lives on the stack until the test ends, so a wrapper that deleted it would do harm; the
    // count has to stay at 1.
    CArgument kept(destroyed, 6);
    {
        TArgCommandWrapper<CPointerCommand> borrowing(CPointerCommand(&CArgumentReader::ReadPointer, &reader), &kept,
                                                      false);
        borrowing.Execute();
        EXPECT_EQ(6, reader.seen);
    }
    EXPECT_EQ(1, destroyed);

    {
        // The bound member takes a reference, yet the argument is still given as a pointer: the
        // wrapper dereferences it for the call and deletes it at the end, which raises the count
        // to 2.
        TArgCommandWrapper<CReferenceCommand> owning(CReferenceCommand(&CArgumentReader::ReadReference, &reader),
                                                     new CArgument(destroyed, 7), true);
        owning.Execute();
        EXPECT_EQ(7, reader.seen);
    }
    EXPECT_EQ(2, destroyed);

    {
        // An owned null argument is nothing to delete.
        TArgCommandWrapper<CPointerCommand> ownsNull(CPointerCommand(&CArgumentReader::ReadPointer, &reader), nullptr,
                                                     true);
        // The command still runs with the null argument, as the -1 shows.
        ownsNull.Execute();
        EXPECT_EQ(-1, reader.seen);
    }
    EXPECT_EQ(2, destroyed);
}

TEST(CommandsTest, ArgumentWrapperKeepsAValueArgumentByValue)
{
    CArgumentReader reader;
    using CValueCommand = TArgCommand<CArgumentReader, int>;
    // A value such as 42 is stored in the wrapper itself, so there is nothing to own and the flag
    // is false.
    TArgCommandWrapper<CValueCommand> wrapper(CValueCommand(&CArgumentReader::ReadValue, &reader), 42, false);
    wrapper.Execute();
    EXPECT_EQ(42, reader.seen);

    CDerived object;
    using CConstCommand = TConstArgCommand<CBase, int>;
    // The wrapper accepts a command bound to a const member just as well.
    TArgCommandWrapper<CConstCommand> constWrapper(CConstCommand(&CBase::ConstTake, &object), 9, false);
    constWrapper.Execute();
    EXPECT_EQ("ctake9", object.log);
}
}
}
