#pragma once

#include "Vela/Core/CExpGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TMemoryCopier.h"

namespace Vela::Core
{
extern template class TNCDynamicVector<char, CExpGrowthStrategy>;
extern template class TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>;

// The framework's string: NUL-terminated 8-bit text in a growable byte vector whose
// count includes the NUL. A string without text (count 0, "unset") and the empty
// string (count 1) both read as one shared static empty text, so readers never see
// a null pointer and cannot tell the two apart.
// An argument that lies inside the string itself gives the same result as a
// separate copy of it would. Not synchronised: one thread at a time.
class CCharString : protected TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>
{
public:
    CCharString() = default;
    // Null gives an unset string; "" gives the empty text (count 1).
    CCharString(char const* text);
    // An unset or empty source gives the empty text (count 1).
    CCharString(CCharString const& other);
    // Takes the buffer as it is (an unset source stays unset here); the source is left
    // unset, which reads as the empty text.
    CCharString(CCharString&& other) noexcept;
    // With takeOwnership the string adopts the array-new'ed buffer as Attach does.
    CCharString(char* text, bool takeOwnership);

    // Null makes the string unset and releases its buffer.
    CCharString& operator=(char const* text);
    CCharString& operator=(CCharString const& other);
    // As the move constructor, after releasing this string's buffer; a self-move keeps
    // the text.
    CCharString& operator=(CCharString&& other) noexcept;
    // freeMemory: whether the buffer may shrink to fit the new text.
    void Assign(char const* text, bool freeMemory);
    void Assign(CCharString const& other, bool freeMemory);

    // Adopts an array-new'ed, NUL-terminated buffer; null leaves the string unset.
    void Attach(char* buffer);
    // Hands the buffer (possibly null) to the caller, who frees it with delete[].
    char* Detach();
    void Clear(bool freeMemory);
    // A new array-new'ed copy of the text (never null).
    char* Duplicate() const;

    operator char const*() const { return GetString(); }
    char const* GetString() const { return m_Count >= 2 ? m_Data : kEmptyText; }
    int GetLength() const { return m_Count > 0 ? m_Count - 1 : 0; }
    // The text from index on, for 0 <= index <= length; null otherwise.
    char const* GetStringAt(int index) const;
    using TDynamicVector::GetCapacity;
    using TDynamicVector::GetCount;

    bool operator==(CCharString const& other) const;
    bool operator!=(CCharString const& other) const { return !(*this == other); }
    // A null text compares as the empty text.
    bool operator==(char const* text) const;
    bool operator!=(char const* text) const { return !(*this == text); }
    bool operator<(CCharString const& other) const;

    // Non-overlapping occurrences, left to right; 0 for a null or empty sub.
    int Count(char const* sub) const;
    // -1 when start >= length; an empty sub is found at start.
    int Find(char const* sub, int start = 0) const;
    // Searches [start, length]: the terminating NUL is found at length.
    int FindChar(char c, int start = 0) const;
    // Searches [0, start] downwards; a start outside [0, length] means length.
    int ReverseFindChar(char c, int start = -1) const;

    // Null or "" changes nothing (an unset string stays unset).
    void Append(char const* text, bool freeMemory);
    // Exactly count raw bytes and a NUL; a negative count changes nothing.
    void Append(char const* bytes, int count, bool freeMemory);
    // The result always has text, even when both strings are unset.
    void Append(CCharString const& other, bool freeMemory);
    // Inserts before index (index = length appends); nothing for a null text or an
    // index outside [0, length].
    void Insert(char const* text, int index);
    // Replaces every non-overlapping occurrence of find; returns how many. A null
    // or empty find, or a null replacement, changes nothing and returns 0.
    int Replace(char const* find, char const* replacement);
    // Cuts the text to length characters when it is longer (0 leaves the empty text).
    void Truncate(int length, bool freeMemory);
    // ASCII 'A' to 'Z' only, whatever the process locale.
    void MakeLower();
    // Room for at least length characters; the text is kept and an unset string
    // becomes the empty text.
    void Reserve(int length, bool freeMemory);
    // printf-style formatting in the classic "C" locale, replacing the text; the
    // buffer grows to fit the whole result. False (and no change) on an encoding error.
    bool Format(char const* format, ...) __attribute__((format(printf, 2, 3)));

    // Characters first to last (inclusive, last clamped) of source. An empty range
    // leaves the string unset; first at or past the source's end also releases the
    // buffer.
    void AssignSubString(CCharString const& source, int first, int last, bool freeMemory);
    void GetSubString(int first, int last, CCharString& out) const;
    // The first min(count, source length) characters; count < 1 leaves the string
    // unset and releases the buffer.
    void AssignLeft(CCharString const& source, int count, bool freeMemory);

    // strtod/strtol in the "C" locale on the text: value is always written; true
    // when at least one character was used ("12abc" gives 12 and true).
    bool ToDouble(double& value) const;
    bool ToInt(int& value, int base = 10) const;

    // Helpers on plain C texts; all accept null.
    static int LengthOf(char const* text);
    // Two nulls are equal, a null and a text are not.
    static bool AreEqual(char const* a, char const* b);
    static bool HasWildcard(char const* text);
    // The number of characters used (0 for null, value then untouched).
    static int ParseDouble(char const* text, double& value);
    // As ParseDouble; the value is kept in 32 bits, so "0xFF00FF00" keeps its bits.
    static int ParseInt(char const* text, int& value, int base = 10);
    // Searches [start, strlen]; -1 for null or a start past the end.
    static int FindCharIn(char const* text, char c, int start = 0);
    // Searches [0, start] downwards; a start below 1 or past the end means strlen.
    static int ReverseFindCharIn(char const* text, char c, int start = 0);
    // The length of the run from start on that holds none of characters; -1 when
    // start >= strlen.
    static int SpanExcluding(char const* text, char const* characters, int start = 0);
    // '*' matches any run, the empty one included; both texts end at their NUL or
    // at the first terminator. Without caseSensitive, 'A' to 'Z' fold to lower case.
    static bool MatchWildcard(char const* text, char const* pattern, bool caseSensitive = true, char terminator = '\0');

protected:
    // Copies length bytes (the argument may lie inside this string) and a NUL.
    void AssignBytes(char const* bytes, int length, bool freeMemory);
    void AppendBytes(char const* bytes, int length, bool freeMemory);

private:
    bool LiesInBuffer(char const* text) const;
    // Takes other's buffer, count and capacity and leaves other unset without a buffer.
    void TakeBuffer(CCharString& other);
    // Unset, with the buffer released as the growth rules allow.
    void Release();

    static char const kEmptyText[1];
};

inline bool operator==(char const* text, CCharString const& string)
{
    return string == text;
}
inline bool operator!=(char const* text, CCharString const& string)
{
    return string != text;
}

// Signed decimal in the classic "C" locale, assigned with Assign(text, freeMemory).
void IntegerToText(int const& value, CCharString& out, bool freeMemory);
}
