#pragma once

#include "Platform/ObjC/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform::ObjC
{
// A type as a compile-time value: the address of a variable of its own.
template <typename Type>
inline constexpr char kTypeTag = 0;

struct TypeEncodingEntry
{
    char const* m_Type = nullptr;
    std::string_view m_Encoding;
};

// The runtime's encoding of each C++ type that a method may take or return.
inline constexpr TypeEncodingEntry kTypeEncodings[] = {{&kTypeTag<void>, "v"},
                                                       {&kTypeTag<Object*>, "@"},
                                                       {&kTypeTag<Class*>, "#"},
                                                       {&kTypeTag<Selector>, ":"},
                                                       {&kTypeTag<Bool>, "c"},
                                                       {&kTypeTag<bool>, "B"},
                                                       {&kTypeTag<int>, "i"},
                                                       {&kTypeTag<std::int64_t>, "q"},
                                                       {&kTypeTag<std::uint64_t>, "Q"},
                                                       {&kTypeTag<double>, "d"},
                                                       {&kTypeTag<std::uint16_t>, "S"},
                                                       {&kTypeTag<char const*>, "r*"},
                                                       {&kTypeTag<void*>, "^v"},
                                                       {&kTypeTag<void const*>, "r^v"},
                                                       {&kTypeTag<Point>, "{CGPoint=dd}"},
                                                       {&kTypeTag<Size>, "{CGSize=dd}"},
                                                       {&kTypeTag<Rect>, "{CGRect={CGPoint=dd}{CGSize=dd}}"}};

// Only the types of the table can cross a message: a send or a method of any other type
// does not compile.
template <typename Type>
constexpr std::string_view GetTypeEncoding()
{
    constexpr auto found = []
    {
        for (TypeEncodingEntry const& entry : kTypeEncodings)
        {
            if (entry.m_Type == &kTypeTag<Type>)
                return entry.m_Encoding;
        }
        return std::string_view();
    }();
    static_assert(!found.empty(), "this type has no run-time encoding");
    return found;
}

template <std::size_t Count>
constexpr std::size_t GetJoinedLength(std::array<std::string_view, Count> const& pieces)
{
    std::size_t length = 0;
    for (std::string_view const piece : pieces)
        length += piece.size();
    return length;
}

// The pieces joined into one NUL-terminated text at compile time.
template <std::size_t Length, std::size_t Count>
constexpr std::array<char, Length + 1> JoinEncodings(std::array<std::string_view, Count> const& pieces)
{
    std::array<char, Length + 1> text{};
    std::size_t length = 0;
    for (std::string_view const piece : pieces)
    {
        for (char const letter : piece)
            text[length++] = letter;
    }
    return text;
}

// The signature of a method whose implementation is Result (Object*, Selector, Arguments...):
// the result's piece, "@:" for the receiver and the selector, then the arguments' pieces
// ("v@:@" for a handler of one object).
template <typename Result, typename... Arguments>
struct TMethodEncoding
{
    static constexpr std::array<std::string_view, sizeof...(Arguments) + 2> kPieces = {
        GetTypeEncoding<Result>(), "@:", GetTypeEncoding<Arguments>()...};
    static constexpr std::size_t kLength = GetJoinedLength(kPieces);
    static constexpr std::array<char, kLength + 1> kStorage = JoinEncodings<kLength>(kPieces);
    static constexpr char const* kText = kStorage.data();
};
}
