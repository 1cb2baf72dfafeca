#pragma once

#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/ISerialize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Vela::Math::Testing
{
// Writes the object into a document, prints it and parses the text into target, as a
// preset travels: what is read back has been through XML text.
inline bool WriteThroughXmlText(Vela::Serialization::ISerialize const& object,
                                Vela::Serialization::CXmlDataObject& target)
{
    Vela::Serialization::CXmlDataObject document("Preset");
    char* text = nullptr;
    if (!object.SerializeTo(document) || !document.PrintText(text))
        return false;
    std::unique_ptr<char[]> const owned(text);
    return target.ParseText(text, static_cast<std::int32_t>(std::strlen(text)));
}

// The value of any math object: a constant's value, a function at x, a function of x and y
// at (x, y).
inline double ValueOf(Vela::Serialization::ITypeSerializable const& object, double x, double y)
{
    if (auto const* const constant = dynamic_cast<Vela::Math::IConstant const*>(&object))
        return constant->GetValue();
    if (auto const* const function = dynamic_cast<Vela::Math::IFunction const*>(&object))
        return function->Evaluate(x);
    return dynamic_cast<Vela::Math::IBinaryFunction const&>(object).Evaluate(x, y);
}

// One member of a family of library function objects in a test's table: its name, its
// shared instance and the library function it stands for.
template <class Function, class LibraryFunction>
struct TSharedMemberRow
{
    char const* name;
    Function* (*getInstance)();
    LibraryFunction function;
};

// A shared member's instance is the same at every ask; a clone of it is another object of the
// same class that computes the same, and the shared instance still works once the clone is gone.
template <class Function, class... Arguments>
void ExpectOneSharedInstanceThatOutlivesItsClones(Function* (*getInstance)(), double expected, Arguments... arguments)
{
    Function* const shared = getInstance();
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, getInstance());

    std::unique_ptr<Function> clone(shared->Clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(shared, clone.get());
    EXPECT_STREQ(shared->GetClassGUID(), clone->GetClassGUID());
    EXPECT_EQ(expected, clone->Evaluate(arguments...));
    clone.reset();
    EXPECT_EQ(expected, shared->Evaluate(arguments...));
}
}
