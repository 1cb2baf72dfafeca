#pragma once

#include "Platform/ObjC/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Platform::ObjC
{
// The runtime's type encoding of a C++ type that a method takes or returns. Only the
// types below can cross a message: a send or a method of any other type does not compile.
template <typename Type>
struct TTypeEncoding
{
    static_assert(sizeof(Type) == 0, "this type has no run-time encoding");
};

template <>
struct TTypeEncoding<void>
{
    static constexpr char kText[] = "v";
};

template <>
struct TTypeEncoding<Object*>
{
    static constexpr char kText[] = "@";
};

template <>
struct TTypeEncoding<Class*>
{
    static constexpr char kText[] = "#";
};

template <>
struct TTypeEncoding<Selector>
{
    static constexpr char kText[] = ":";
};

template <>
struct TTypeEncoding<Bool>
{
    static constexpr char kText[] = "c";
};

template <>
struct TTypeEncoding<bool>
{
    static constexpr char kText[] = "B";
};

template <>
struct TTypeEncoding<int>
{
    static constexpr char kText[] = "i";
};

template <>
struct TTypeEncoding<std::int64_t>
{
    static constexpr char kText[] = "q";
};

template <>
struct TTypeEncoding<std::uint64_t>
{
    static constexpr char kText[] = "Q";
};

template <>
struct TTypeEncoding<double>
{
    static constexpr char kText[] = "d";
};

template <>
struct TTypeEncoding<std::uint16_t>
{
    static constexpr char kText[] = "S";
};

template <>
struct TTypeEncoding<char const*>
{
    static constexpr char kText[] = "r*";
};

template <>
struct TTypeEncoding<void*>
{
    static constexpr char kText[] = "^v";
};

template <>
struct TTypeEncoding<void const*>
{
    static constexpr char kText[] = "r^v";
};

template <>
struct TTypeEncoding<Point>
{
    static constexpr char kText[] = "{CGPoint=dd}";
};

template <>
struct TTypeEncoding<Size>
{
    static constexpr char kText[] = "{CGSize=dd}";
};

template <>
struct TTypeEncoding<Rect>
{
    static constexpr char kText[] = "{CGRect={CGPoint=dd}{CGSize=dd}}";
};

// The pieces joined into one NUL-terminated text at compile time.
template <std::size_t... Sizes>
constexpr std::array<char, (Sizes + ... + 0) - sizeof...(Sizes) + 1> JoinEncodings(char const (&... pieces)[Sizes])
{
    std::array<char, (Sizes + ... + 0) - sizeof...(Sizes) + 1> text{};
    std::size_t length = 0;
    for (char const* piece : {static_cast<char const*>(pieces)...})
    {
        while (*piece != '\0')
            text[length++] = *piece++;
    }
    return text;
}

// The signature of a method whose implementation is Result (Object*, Selector, Arguments...):
// the result's piece, "@:" for the receiver and the selector, then the arguments' pieces
// ("v@:@" for a handler of one object).
template <typename Result, typename... Arguments>
struct TMethodEncoding
{
    static constexpr auto kStorage =
        JoinEncodings(TTypeEncoding<Result>::kText, "@:", TTypeEncoding<Arguments>::kText...);
    static constexpr char const* kText = kStorage.data();
};
}
