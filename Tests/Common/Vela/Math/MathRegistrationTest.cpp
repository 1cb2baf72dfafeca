/*
 * Checks that the object factory knows the math classes by their stored identifiers and hands out
 * working objects for them. One table, kClasses, drives the tests: each row gives a class
 * identifier, the interface to ask for and, where there is one, the function the object should
 * compute. Create turns a row into a Created, which owns the object through its own interface and
 * shows it to the tests as an ITypeSerializable. The tests walk the table to check creation,
 * letter case, cloning, plain storing and typed records, and each makes its own objects.
 */
#include "CRecordingDataStream.h"

#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CTypeSerializer.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
namespace FL = Vela::Math::FunctionsLibrary;
using namespace Vela::Math;
using namespace Vela::Serialization;

// Written out here rather than taken from the framework's identifier header: these
// texts are stored in presets, so a typo there must fail this test.
constexpr char kIConstant[] = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
constexpr char kIFunction[] = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
constexpr char kIBinaryFunction[] = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

// Selects things that must agree: the interface identifier sent to the factory, the cast in Create
// and the member of Created that owns the result. A new enumerator needs a place in all of them.
enum class Kind
{
    Constant,
    Function,
    BinaryFunction,
};

// At most one of the two function pointers is set, and it must fit kind: unary goes with Function,
// binary with BinaryFunction, because the evaluation check calls created.function or
// created.binary without testing for null. Rows with neither pointer are constants or holders of
// constants.
struct ClassRow
{
    char const* name;
    char const* classGUID;
    Kind kind;
    // The library function the object must evaluate, for the library members; what a
    // factory-made holder evaluates, for the holders.
    double (*unary)(double);
    double (*binary)(double, double);
    // Holds other math objects and stores them as typed records (MathRoundTripTest).
    bool holder = false;
};

// Fixes the kind from the pointer type, so a one-argument library member cannot be listed under
// the wrong interface.
ClassRow Unary(char const* name, char const* guid, double (*function)(double))
{
    return {name, guid, Kind::Function, function, nullptr};
}

ClassRow Binary(char const* name, char const* guid, double (*function)(double, double))
{
    return {name, guid, Kind::BinaryFunction, nullptr, function};
}

// Kind and pointers come in separately here, so the caller has to keep them matched: Function with
// a unary function, BinaryFunction with a binary one, Constant with two nulls.
ClassRow Holder(char const* name, char const* guid, Kind kind, double (*unary)(double),
                double (*binary)(double, double))
{
    return {name, guid, kind, unary, binary, true};
}

// What an empty operation evaluates to.
double Zero(double)
{
    // The argument is ignored, so the expected result is 0.0 even at the NaN test point.
    return 0.0;
}

// Letter case counts in these identifiers. The function given for a holder describes the object as
// the factory makes it, before anything is read into it: a fresh CFunctionProxy must answer like
// FL::Identity, and a fresh TFunctionsOperationProduct must answer 0.0, not 1.0.
ClassRow const kClasses[] = {
    {"CConstant", "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}", Kind::Constant, nullptr, nullptr},
    {"CConstantFunction", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", Kind::Function, nullptr, nullptr},
    {"CConstantBinaryFunction", "{D21815E0-885C-4996-B493-90E08E953055}", Kind::BinaryFunction, nullptr, nullptr},
    Unary("Identity", "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", FL::Identity),
    Unary("Negate", "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}", FL::Negate),
    Unary("Square", "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}", FL::Square),
    Unary("SquareRoot", "{9BA5267D-D300-4315-8C25-BDF46423F139}", FL::SquareRoot),
    Unary("Exp", "{40211AEA-B310-4254-BE94-B7E5B99CE707}", FL::Exp),
    Unary("Log", "{7367BBAB-A156-48b9-A512-4F1912C56839}", FL::Log),
    Unary("NormExp", "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}", FL::NormExp),
    Unary("NormLog", "{94E073D9-BACD-49be-B08C-A70980F5E84E}", FL::NormLog),
    Unary("NormExp1", "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}", FL::NormExp1),
    Unary("NormLog1", "{10DF14BD-357A-4458-905B-369AD2FD8B21}", FL::NormLog1),
    Unary("NormExp2", "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}", FL::NormExp2),
    Unary("NormLog2", "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}", FL::NormLog2),
    Unary("NormExp3", "{F9CA1474-22AE-400b-AFC8-D9A077738A81}", FL::NormExp3),
    Unary("NormLog3", "{7F4CF089-3DF2-40e4-83F3-736603B40160}", FL::NormLog3),
    Unary("TodB", "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}", FL::TodB),
    Unary("FromdB", "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}", FL::FromdB),
    Unary("Not", "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}", FL::Not),
    Unary("Cos", "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}", FL::Cos),
    Unary("Sin", "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}", FL::Sin),
    Unary("Tan", "{4E0F4888-B561-4e5a-9563-315B667D1E18}", FL::Tan),
    Unary("Cosh", "{83C7C189-D7BB-4b92-899F-892D82545E44}", FL::Cosh),
    Unary("Sinh", "{07429AE8-D018-4df8-B2F3-C9534773818F}", FL::Sinh),
    Unary("Tanh", "{37350F24-0D6A-43ac-BAF2-EC78838DA237}", FL::Tanh),
    Unary("Floor", "{D40F8690-718C-4618-8C0F-0557C0DE4093}", FL::Floor),
    Unary("Ceil", "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}", FL::Ceil),
    Unary("Round", "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}", FL::Round),
    Unary("Abs", "{7D162F87-5903-4052-9DE6-1A40211A5812}", FL::Abs),
    Binary("Average", "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}", FL::Average),
    Binary("Max", "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}", FL::Max),
    Binary("Min", "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}", FL::Min),
    Binary("Sum", "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}", FL::Sum),
    Binary("Difference", "{B32E9916-D75D-4a9f-B240-C07B49A87E16}", FL::Difference),
    Binary("Product", "{6CD1764A-CCA1-4872-B522-E5D286388A08}", FL::Product),
    Binary("Power", "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}", FL::Power),
    Binary("Division", "{B5669294-5F80-4c67-B405-5D4B61363532}", FL::Division),
    Binary("Module", "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}", FL::Module),
    Binary("Distance", "{9704DD1D-629D-45ea-AB62-D54657D47EC9}", FL::Distance),
    Binary("Equality", "{63B8D979-D152-438a-87B6-B48231AA2B6E}", FL::Equality),
    Binary("NotEqual", "{BA4B3571-18B4-41af-90BE-C43889CFB186}", FL::NotEqual),
    Binary("LowerThan", "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}", FL::LowerThan),
    Binary("LowerThanEqual", "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}", FL::LowerThanEqual),
    Binary("GreaterThan", "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}", FL::GreaterThan),
    Binary("GreaterThanEqual", "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}", FL::GreaterThanEqual),
    Binary("And", "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}", FL::And),
    Binary("Or", "{31547569-62DE-4f2d-817B-E272ACD7E188}", FL::Or),
    Binary("Modulo", "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}", FL::Modulo),
    Binary("X", "{665E9CCB-3130-40d1-A010-CF45501EF826}", FL::X),
    Binary("Y", "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}", FL::Y),
    Holder("CFunctionProxy", "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}", Kind::Function, FL::Identity, nullptr),
    Holder("CBinaryFunctionProxy", "{3F409A8F-20F5-4531-80DA-99441215C125}", Kind::BinaryFunction, nullptr,
           FL::Average),
    Holder("CConstantComposition", "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}", Kind::Constant, nullptr, nullptr),
    Holder("CBinaryFunctionComposition", "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}", Kind::BinaryFunction, nullptr,
           FL::Average),
    Holder("CConstantsCombination", "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}", Kind::Constant, nullptr, nullptr),
    Holder("CFunctionsCombination", "{FA439331-DF20-4e00-8922-1FEEE83F9B39}", Kind::Function, FL::Identity, nullptr),
    Holder("CBinaryFunctionsCombination", "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}", Kind::BinaryFunction, nullptr,
           FL::Average),
    Holder("CFunctionsComposition", "{C6B18AB7-10C4-46c3-975E-91255060ECA9}", Kind::Function, FL::Identity, nullptr),
    Holder("TFunctionsOperationSum", "{B8280134-87FF-44ae-809E-1B645160B214}", Kind::Function, Zero, nullptr),
    Holder("TFunctionsOperationDifference", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", Kind::Function, Zero, nullptr),
    Holder("TFunctionsOperationProduct", "{3D5E106B-C306-476c-8817-24E755168A5C}", Kind::Function, Zero, nullptr),
    Holder("TFunctionsOperationDivision", "{41B8F3B2-540C-4c85-B874-FFA435C71129}", Kind::Function, Zero, nullptr),
};
// 27 + 21 + 3 + 12 = 63. Adding or dropping a row stops the build until this count is changed too.
static_assert(sizeof(kClasses) / sizeof(kClasses[0]) == 63, "27 + 21 library members, 3 constants and 12 holders");

char const* InterfaceGUID(Kind kind)
{
    switch (kind)
    {
    case Kind::Constant:
        return kIConstant;
    case Kind::Function:
        return kIFunction;
    case Kind::BinaryFunction:
        return kIBinaryFunction;
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers that
    // check enum switches can point out a Kind that has no case.
    return nullptr;
}

// One created object seen through its own interface and through the serialisable
// part that every math object shares.
struct Created
{
    // Create fills one of these when the factory succeeds and none when it returns null.
    std::unique_ptr<IConstant> constant;
    std::unique_ptr<IFunction> function;
    std::unique_ptr<IBinaryFunction> binary;

    // The object stays owned by this Created, so the pointer must not be deleted or used after it.
    // With all three members empty the last line yields null, which is how the tests notice a
    // failed creation.
    ITypeSerializable* Object() const
    {
        if (constant)
            return constant.get();
        if (function)
            return function.get();
        return binary.get();
    }
};

// The factory returns a void pointer, so the cast has to name the very interface that was asked
// for; another one would not give a usable pointer. Null passes through the cast and leaves the
// result empty.
Created Create(Kind kind, char const* classGUID)
{
    Created created;
    void* const object = Vela::Runtime::CreateObject(classGUID, InterfaceGUID(kind));
    switch (kind)
    {
    case Kind::Constant:
        created.constant.reset(static_cast<IConstant*>(object));
        break;
    case Kind::Function:
        created.function.reset(static_cast<IFunction*>(object));
        break;
    case Kind::BinaryFunction:
        created.binary.reset(static_cast<IBinaryFunction*>(object));
        break;
    }
    return created;
}

// The copy is made through the interface that owns the original and lands in the matching member.
// An empty original gives an empty clone.
Created CloneOf(Created const& original)
{
    Created clone;
    if (original.constant)
        clone.constant.reset(original.constant->Clone());
    if (original.function)
        clone.function.reset(original.function->Clone());
    if (original.binary)
        clone.binary.reset(original.binary->Clone());
    return clone;
}

// NaN never equals itself, so a pair of NaNs is accepted explicitly. Everything else must match
// without tolerance; equal infinities pass, and so do 0.0 and -0.0.
bool SameDouble(double expected, double actual)
{
    return (std::isnan(expected) && std::isnan(actual)) || expected == actual;
}

// Checks that the object computes its library function (so that no identifier is
// wired to the wrong member) at points that tell the members apart.
void ExpectEvaluatesItsLibraryFunction(ClassRow const& row, Created const& created)
{
    // Six points give 6 checks for a unary row and 6 * 6 = 36 for a binary one. A row with neither
    // pointer goes through the loops without a check.
    double const points[] = {-2.5, -0.5, 0.0, 0.3, 2.5, std::numeric_limits<double>::quiet_NaN()};
    for (double const x : points)
    {
        if (row.unary)
        {
            EXPECT_TRUE(SameDouble(row.unary(x), created.function->Evaluate(x))) << "x = " << x;
        }
        for (double const y : points)
        {
            if (row.binary)
            {
                EXPECT_TRUE(SameDouble(row.binary(x, y), created.binary->Evaluate(x, y))) << x << ", " << y;
            }
        }
    }
}

// The one number a constant answers, through whichever interface it has.
double ValueOf(Created const& created)
{
    // A constant ignores its arguments, so 0.0 serves as well as any input. The object must exist,
    // because the last line dereferences binary without a test.
    if (created.constant)
        return created.constant->GetValue();
    if (created.function)
        return created.function->Evaluate(0.0);
    return created.binary->Evaluate(0.0, 0.0);
}

// Records how many values the content object of a typed record holds.
class CContentProbe final : public Vela::Serialization::IDeSerialize
{
public:
    // Returns true for any stream, so the probe itself never reports a failure and the test judges
    // m_Count instead. Content that is not a CMemDataObject gives -1.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        auto const* const content = dynamic_cast<CMemDataObject const*>(&stream);
        m_Count = content != nullptr ? static_cast<int>(content->GetCount()) : -1;
        return true;
    }

    // Starts at -1 so that a probe that was never called cannot pass for one that saw an empty
    // content object, which gives 0.
    int m_Count = -1;
};

std::string ToUpper(char const* text)
{
    std::string upper(text);
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char. Digits, braces and dashes come out unchanged.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

TEST(MathRegistrationTest, EveryClassIsCreatedAsItsOwnInterfaceOnlyAndNamesItsClass)
{
    for (ClassRow const& row : kClasses)
    {
        SCOPED_TRACE(row.name);
        Created const created = Create(row.kind, row.classGUID);
        // Has to be an ASSERT, since the checks below dereference the object. The EXPECT checks
        // let the loop go on to the next row.
        ASSERT_NE(nullptr, created.Object());
        EXPECT_STREQ(row.classGUID, created.Object()->GetClassGUID());
        ExpectEvaluatesItsLibraryFunction(row, created);

        // The first object is still alive here, so a different address shows that the factory made
        // a new object and did not hand out a shared one.
        Created const second = Create(row.kind, row.classGUID);
        EXPECT_NE(created.Object(), second.Object());

        for (Kind const other : {Kind::Constant, Kind::Function, Kind::BinaryFunction})
        {
            if (other != row.kind)
            {
                EXPECT_EQ(nullptr, Vela::Runtime::CreateObject(row.classGUID, InterfaceGUID(other)));
            }
        }
        // No math class is registered with its own identifier as interface.
        EXPECT_EQ(nullptr, Vela::Runtime::CObjectsFactory::GetInstance()->CreateObjectByGuid(row.classGUID));
    }
}

TEST(MathRegistrationTest, IdentifiersMatchOnlyWithTheirExactLetterCase)
{
    int withLowerCase = 0;
    for (ClassRow const& row : kClasses)
    {
        std::string const upper = ToUpper(row.classGUID);
        // An identifier without lower-case letters is its own upper-case form, so the factory
        // would find it. CConstant is tested, because its 4ab8 becomes 4AB8; TodB has no
        // lower-case letter and is skipped.
        if (upper == row.classGUID)
            continue;
        SCOPED_TRACE(row.name);
        ++withLowerCase;
        EXPECT_EQ(nullptr, Vela::Runtime::CreateObject(upper.c_str(), InterfaceGUID(row.kind)));
    }
    // Keeps the test from passing idly: had each row been skipped, the loop would have asked the
    // factory nothing.
    EXPECT_GT(withLowerCase, 0);
    EXPECT_EQ(nullptr, Vela::Runtime::CreateObject(kClasses[0].classGUID, ToUpper(kIFunction).c_str()));
}

TEST(MathRegistrationTest, ClonesAreDistinctObjectsOfTheSameClass)
{
    for (ClassRow const& row : kClasses)
    {
        SCOPED_TRACE(row.name);
        Created const created = Create(row.kind, row.classGUID);
        ASSERT_NE(nullptr, created.Object());
        Created const clone = CloneOf(created);
        ASSERT_NE(nullptr, clone.Object());
        EXPECT_NE(created.Object(), clone.Object());
        EXPECT_STREQ(row.classGUID, clone.Object()->GetClassGUID());
        // The clone is held against the library function, not against the original, so it has to
        // be right by itself.
        ExpectEvaluatesItsLibraryFunction(row, clone);
    }
}

TEST(MathRegistrationTest, LibraryObjectsStoreNothingAndConstantsStoreTheirValue)
{
    for (ClassRow const& row : kClasses)
    {
        // Holders store records for their members, so the write counts below do not apply to them.
        if (row.holder)
            continue;
        SCOPED_TRACE(row.name);
        Created const created = Create(row.kind, row.classGUID);
        ASSERT_NE(nullptr, created.Object());
        CRecordingDataStream stream;
        EXPECT_TRUE(created.Object()->SerializeTo(stream));
        // Two null pointers mark a constant only because holders were skipped above;
        // CConstantComposition has two nulls as well.
        bool const isLibraryMember = row.unary != nullptr || row.binary != nullptr;
        // CConstant, for example, must make one write, a double named "value", while Identity must
        // make none.
        EXPECT_EQ(isLibraryMember ? 0 : 1, stream.GetWriteCount());
        EXPECT_EQ(!isLibraryMember, stream.HasDouble("value"));

        Created const readBack = Create(row.kind, row.classGUID);
        EXPECT_TRUE(readBack.Object()->DeSerializeFrom(stream));
        EXPECT_STREQ(row.classGUID, readBack.Object()->GetClassGUID());
        ExpectEvaluatesItsLibraryFunction(row, readBack);

        // Library members read nothing, so even an empty complete stream succeeds.
        if (isLibraryMember)
        {
            EXPECT_TRUE(readBack.Object()->DeSerializeFrom(CRecordingDataStream()));
        }
    }
}

// Takes each object the whole way: state into a typed record, identifier out of the record, a new
// object from that identifier, and the content into the new object.
TEST(MathRegistrationTest, TypedRecordsRecreateEveryClassThroughTheRegistry)
{
    for (ClassRow const& row : kClasses)
    {
        if (row.holder)
            continue;
        SCOPED_TRACE(row.name);
        bool const isLibraryMember = row.unary != nullptr || row.binary != nullptr;
        Created const original = Create(row.kind, row.classGUID);
        ASSERT_NE(nullptr, original.Object());
        // Gives constants a known number to carry: 2.5 goes into the original, from there into the
        // record, and must come out of the recreated object at the end.
        CMemDataObject value;
        value.WriteDouble("value", 2.5);
        original.Object()->DeSerializeFrom(value);

        CMemDataObject record;
        ASSERT_TRUE(CTypeSerializer(original.Object()).SerializeTo(record));
        char* type = nullptr;
        ASSERT_TRUE(record.ReadString("type", type));
        // The text read from the record is an array the caller has to free. typeText takes it
        // over, and type stays usable until the end of this pass.
        std::unique_ptr<char[]> const typeText(type);
        EXPECT_STREQ(row.classGUID, type);

        CContentProbe probe;
        EXPECT_TRUE(CTypeSerializer::ReadContent(record, type, probe));
        EXPECT_EQ(isLibraryMember ? 0 : 1, probe.m_Count);

        // Uses the identifier from the record, not the one in the row, so the record has to be
        // enough to find the class.
        Created const recreated = Create(row.kind, type);
        ASSERT_NE(nullptr, recreated.Object());
        EXPECT_TRUE(CTypeSerializer::ReadContent(record, type, *recreated.Object()));
        if (isLibraryMember)
        {
            ExpectEvaluatesItsLibraryFunction(row, recreated);
        }
        else
        {
            EXPECT_EQ(2.5, ValueOf(recreated));
        }
    }
}
}
}
