/*
 * Converts between plain C++ values and Cocoa objects, so that a test can pass and compare
 * standard strings and vectors. The makers build a string or an array of strings; ReadTypes,
 * ReadData and WriteData use them to send the pasteboard its messages. What is read is copied out,
 * so the results outlive the pool.
 */
#pragma once

#include "Platform/Cocoa/Foundation.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the pasteboard tests of both window systems ask of a pasteboard through its messages.
// The objects made here are autoreleased: the tests run inside a pool.
namespace Platform::Cocoa::Testing
{
// Hands the caller's reference to the current pool and returns the object, so that a new object
// can be used within an expression without a release of its own.
inline Platform::ObjC::Object* MakeAutoreleased(Platform::ObjC::Object* object)
{
    return Platform::ObjC::Send<Platform::ObjC::Object*>(object, Platform::ObjC::RegisterSelector("autorelease"));
}

inline Platform::ObjC::Object* MakeString(char const* text)
{
    return MakeAutoreleased(Platform::Cocoa::CreateString(text));
}

// An empty list gives an array of count 0, with which a test declares no types at all.
inline Platform::ObjC::Object* MakeNameArray(std::vector<char const*> const& names)
{
    std::vector<Platform::ObjC::Object*> strings;
    for (char const* name : names)
        strings.push_back(MakeString(name));
    return MakeAutoreleased(Platform::Cocoa::CreateArray(strings.data(), std::int64_t(strings.size())));
}

inline std::vector<std::string> ReadTypes(Platform::ObjC::Object* pasteboard)
{
    using Platform::ObjC::Object;
    using Platform::ObjC::RegisterSelector;
    using Platform::ObjC::Send;
    std::vector<std::string> names;
    Object* const types = Send<Object*>(pasteboard, RegisterSelector("types"));
    // Each name is copied into a std::string, as the characters belong to the Cocoa string.
    for (std::int64_t index = 0; index < Send<std::int64_t>(types, RegisterSelector("count")); ++index)
        names.emplace_back(Send<char const*>(Send<Object*>(types, RegisterSelector("objectAtIndex:"), index),
                                             RegisterSelector("UTF8String")));
    return names;
}

// The bytes of the type; none when the pasteboard answers nil.
inline std::optional<std::string> ReadData(Platform::ObjC::Object* pasteboard, char const* type)
{
    using Platform::ObjC::Object;
    using Platform::ObjC::RegisterSelector;
    using Platform::ObjC::Send;
    Object* const data = Send<Object*>(pasteboard, RegisterSelector("dataForType:"), MakeString(type));
    // Keeps a missing value apart from data of length 0, which gives an empty string.
    if (data == nullptr)
        return std::nullopt;
    auto const* const bytes = static_cast<char const*>(Send<void const*>(data, RegisterSelector("bytes")));
    // Goes by the length, not by a terminator, so "x\0y" comes back as 3 bytes.
    return std::string(bytes, bytes + Send<std::int64_t>(data, RegisterSelector("length")));
}

// Gives the pasteboard's own answer: false when it refuses the data, as for a type that was not
// declared.
inline bool WriteData(Platform::ObjC::Object* pasteboard, char const* type, std::string const& bytes)
{
    Platform::ObjC::Object* const data =
        MakeAutoreleased(Platform::Cocoa::CreateData(bytes.data(), std::int64_t(bytes.size())));
    return Platform::ObjC::Send<Platform::ObjC::Bool>(pasteboard, Platform::ObjC::RegisterSelector("setData:forType:"),
                                                      data, MakeString(type)) != Platform::ObjC::kNo;
}
}
