/*
 * Stores, searches, edits, formats and parses NUL-terminated text. Most changes end in AssignBytes
 * or AppendBytes, which first copy an argument lying in the string's own buffer, then resize and
 * write the NUL. Attach, Detach, TakeBuffer, Replace and a long Format exchange the buffer
 * directly, and must keep m_Data, m_Count and m_Capacity in step. Readers go through GetString,
 * which needs no buffer for an unset or empty string. Number conversions are passed to NumberText.
 */
#include "Vela/Core/CCharString.h"

#include "Vela/Core/COwnedText.h"
#include "Vela/Core/NumberText.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>

namespace Vela::Core
{
// These definitions pair with the extern template declarations in the header: users of the header
// rely on the members instantiated here, and would fail to link without them.
template class TNCDynamicVector<char, CExpGrowthStrategy>;
template class TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>;

char const CCharString::kEmptyText[1] = {'\0'};

namespace
{
int TextLength(char const* text)
{
    // Lengths are int throughout, so a text has to stay below INT_MAX characters to leave room in
    // the count for its NUL.
    return static_cast<int>(std::strlen(text));
}

// Results short enough for this are formatted on the stack first, so the common
// case allocates at most through the string's own growth.
constexpr int kFormatLocalSize = 256;
}

CCharString::CCharString(char const* text)
{
    if (text != nullptr)
        AssignBytes(text, TextLength(text), true);
}

CCharString::CCharString(CCharString const& other)
    : CCharString()
{
    Assign(other, true);
}

CCharString::CCharString(CCharString&& other) noexcept
{
    // Nothing to free yet: a new string has no buffer of its own.
    TakeBuffer(other);
}

CCharString::CCharString(char* text, bool takeOwnership)
{
    if (takeOwnership)
        Attach(text);
    else if (text != nullptr)
        AssignBytes(text, TextLength(text), true);
}

CCharString& CCharString::operator=(char const* text)
{
    Assign(text, true);
    return *this;
}

CCharString& CCharString::operator=(CCharString const& other)
{
    Assign(other, true);
    return *this;
}

CCharString& CCharString::operator=(CCharString&& other) noexcept
{
    // Without this test a self-move would free the buffer and leave the string unset.
    if (this != &other)
    {
        // TakeBuffer overwrites m_Data without freeing it, so the old buffer has to go first.
        delete[] m_Data;
        TakeBuffer(other);
    }
    return *this;
}

void CCharString::Assign(char const* text, bool freeMemory)
{
    // Null releases the buffer whatever freeMemory says.
    if (text == nullptr)
        Release();
    else
        AssignBytes(text, TextLength(text), freeMemory);
}

void CCharString::Assign(CCharString const& other, bool freeMemory)
{
    // The length comes from strlen and not from the count, so a copy stops at the first NUL even
    // when raw bytes were appended after it.
    char const* const text = other.GetString();
    AssignBytes(text, TextLength(text), freeMemory);
}

void CCharString::Attach(char* buffer)
{
    // Attaching the string's own buffer again is allowed: it is kept and only measured anew.
    if (buffer != m_Data)
        delete[] m_Data;
    m_Data = buffer;
    // The real size of the allocation is not known here, so only the text and its NUL are counted
    // as capacity: "abc" gives 4.
    m_Count = buffer != nullptr ? TextLength(buffer) + 1 : 0;
    m_Capacity = m_Count;
}

char* CCharString::Detach()
{
    char* const buffer = m_Data;
    m_Data = nullptr;
    m_Count = 0;
    m_Capacity = 0;
    return buffer;
}

void CCharString::Clear(bool freeMemory)
{
    // A count of 0 makes the string unset, so it reads as the shared empty text even if the buffer
    // is kept.
    TNCDynamicVector::SetCount(0, freeMemory);
}

char* CCharString::Duplicate() const
{
    return COwnedText(GetString(), GetLength()).Release();
}

char const* CCharString::GetStringAt(int index) const
{
    // An index equal to the length is valid and yields the terminating NUL, an empty text.
    if (index < 0 || index > GetLength())
        return nullptr;
    return GetString() + index;
}

bool CCharString::operator==(CCharString const& other) const
{
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator==(char const* text) const
{
    return std::strcmp(GetString(), text != nullptr ? text : kEmptyText) == 0;
}

bool CCharString::operator<(CCharString const& other) const
{
    // strcmp compares bytes as unsigned values, so characters from 0x80 up sort after ASCII,
    // whatever the locale.
    return std::strcmp(GetString(), other.GetString()) < 0;
}

int CCharString::Count(char const* sub) const
{
    if (sub == nullptr || *sub == '\0')
        return 0;
    std::size_t const subLength = std::strlen(sub);
    int occurrences = 0;
    // The search resumes behind each match, so "aa" occurs twice in "aaaa", not three times.
    // Replace sizes its buffer from this count and has to step in the same way.
    for (char const* match = std::strstr(GetString(), sub); match != nullptr;
         match = std::strstr(match + subLength, sub))
        ++occurrences;
    return occurrences;
}

int CCharString::Find(char const* sub, int start) const
{
    // An unset or empty string therefore gives -1 for each sub, the empty one included.
    if (sub == nullptr || start < 0 || start >= GetLength())
        return -1;
    char const* const text = GetString();
    char const* const match = std::strstr(text + start, sub);
    return match != nullptr ? static_cast<int>(match - text) : -1;
}

int CCharString::FindChar(char c, int start) const
{
    int const length = GetLength();
    if (start < 0 || start > length)
        return -1;
    char const* const text = GetString();
    // The added 1 takes in the NUL. memchr works on the length, so it also looks past a NUL inside
    // raw bytes.
    void const* const match = std::memchr(text + start, c, static_cast<std::size_t>(length - start + 1));
    return match != nullptr ? static_cast<int>(static_cast<char const*>(match) - text) : -1;
}

int CCharString::ReverseFindChar(char c, int start) const
{
    int const length = GetLength();
    if (start < 0 || start > length)
        start = length;
    // Starting at the length means starting on the NUL, so a search for '\0' succeeds there at
    // once.
    char const* const text = GetString();
    for (int i = start; i >= 0; --i)
    {
        if (text[i] == c)
            return i;
    }
    return -1;
}

void CCharString::Append(char const* text, bool freeMemory)
{
    if (text != nullptr && *text != '\0')
        AppendBytes(text, TextLength(text), freeMemory);
}

void CCharString::Append(char const* bytes, int count, bool freeMemory)
{
    // A count of 0 passes even with null bytes, and turns an unset string into the empty text.
    if (count < 0 || (bytes == nullptr && count > 0))
        return;
    AppendBytes(bytes, count, freeMemory);
}

void CCharString::Append(CCharString const& other, bool freeMemory)
{
    char const* const text = other.GetString();
    AppendBytes(text, TextLength(text), freeMemory);
}

void CCharString::Insert(char const* text, int index)
{
    int const length = GetLength();
    if (text == nullptr || index < 0 || index > length)
        return;
    // Growing the buffer may move it and the shift below overwrites it, so text is copied out
    // first. The copy lies outside the buffer, so the call nests only once, and the temporary
    // lives until that call returns.
    if (LiesInBuffer(text))
    {
        Insert(COwnedText(text).Get(), index);
        return;
    }
    int const insertedLength = TextLength(text);
    TDynamicVector::SetCount(length + insertedLength + 1, false);
    // The tail moves before the gap is filled, and memmove is needed because the ranges may
    // overlap. Inserting "XY" at 1 into "abcd" moves the 3 bytes "bcd" to 3, giving "aXYbcd" with
    // the NUL at 6.
    std::memmove(m_Data + index + insertedLength, m_Data + index, static_cast<std::size_t>(length - index));
    std::memcpy(m_Data + index, text, static_cast<std::size_t>(insertedLength));
    m_Data[length + insertedLength] = '\0';
}

int CCharString::Replace(char const* find, char const* replacement)
{
    if (find == nullptr || *find == '\0' || replacement == nullptr)
        return 0;
    int const occurrences = Count(find);
    if (occurrences == 0)
        return 0;
    char const* const text = GetString();
    long long const findLength = TextLength(find);
    long long const replacementLength = TextLength(replacement);
    // Replacing "-" by "::" in "a-b-c" gives 5 + (2 - 1) * 2 = 7. The 64-bit type keeps the
    // product from overflowing.
    long long const newLength = TextLength(text) + (replacementLength - findLength) * occurrences;
    // The count includes the NUL and must fit an int; a longer result changes nothing and returns
    // 0.
    if (newLength >= INT_MAX)
        return 0;
    // When nothing remains, the string ends up unset without a buffer, not as the empty text with
    // count 1.
    if (newLength == 0)
    {
        delete[] m_Data;
        m_Data = nullptr;
        m_Count = 0;
        m_Capacity = 0;
        return occurrences;
    }
    // Built in a fresh buffer of the exact size: one allocation, and find or
    // replacement may still point into the old text while it is read.
    char* const buffer = new char[newLength + 1];
    char* out = buffer;
    char const* cursor = text;
    // Each round copies the stretch before the match, then the replacement. The cursor walks the
    // old text only, so replacing "a" by "aa" ends: inserted text is never searched.
    for (char const* match = std::strstr(cursor, find); match != nullptr; match = std::strstr(cursor, find))
    {
        std::memcpy(out, cursor, static_cast<std::size_t>(match - cursor));
        out += match - cursor;
        std::memcpy(out, replacement, static_cast<std::size_t>(replacementLength));
        out += replacementLength;
        cursor = match + findLength;
    }
    // Copies what follows the last match, together with its NUL.
    std::strcpy(out, cursor);
    delete[] m_Data;
    m_Data = buffer;
    m_Count = static_cast<int>(newLength) + 1;
    m_Capacity = m_Count;
    return occurrences;
}

void CCharString::Truncate(int length, bool freeMemory)
{
    length = std::max(length, 0);
    // Never lengthens the text, and leaves an unset string unset.
    if (GetLength() <= length)
        return;
    TDynamicVector::SetCount(length + 1, freeMemory);
    m_Data[length] = '\0';
}

void CCharString::MakeLower()
{
    int const length = GetLength();
    // An unset string has length 0, so its null m_Data is not touched.
    for (int i = 0; i < length; ++i)
    {
        if (m_Data[i] >= 'A' && m_Data[i] <= 'Z')
            m_Data[i] = static_cast<char>(m_Data[i] - 'A' + 'a');
    }
}

void CCharString::Reserve(int length, bool freeMemory)
{
    int const currentLength = GetLength();
    // The count is raised to make the buffer grow, then put back without permission to shrink:
    // "ab" with a length of 10 goes to 11 and back to 3.
    TDynamicVector::SetCount(std::max(length, currentLength) + 1, freeMemory);
    TDynamicVector::SetCount(currentLength + 1, false);
    // An unset string had no NUL until now.
    m_Data[currentLength] = '\0';
}

bool CCharString::Format(char const* format, ...)
{
    if (format == nullptr)
        return false;
    // The arguments may point into this string's own buffer: the result is always
    // written elsewhere first and the buffer replaced only once it is complete.
    char local[kFormatLocalSize];
    va_list args;
    va_start(args, format);
    va_list retry;
    // The first VFormat uses up args, so a second pass needs its own copy, taken beforehand.
    va_copy(retry, args);
    int const length = NumberText::VFormat(local, sizeof local, format, args);
    va_end(args);
    // A length of 255 still fits with its NUL; from 256 on the local text is cut off and the heap
    // pass below runs.
    if (length >= 0 && length < kFormatLocalSize)
    {
        // Measured again because a "%c" given 0 puts a NUL inside the result; the text then ends
        // there.
        AssignBytes(local, TextLength(local), false);
    }
    else if (length >= 0)
    {
        // The growth strategy is asked for room for the text and its NUL, and the maximum keeps
        // the new buffer from being smaller than the current one.
        int const capacity = std::max(m_Capacity, m_Growth.GetNewCapacity(m_Capacity, length + 1));
        char* const buffer = new char[capacity]();
        NumberText::VFormat(buffer, static_cast<std::size_t>(capacity), format, retry);
        delete[] m_Data;
        m_Data = buffer;
        m_Capacity = capacity;
        m_Count = TextLength(buffer) + 1;
    }
    va_end(retry);
    return length >= 0;
}

void CCharString::AssignSubString(CCharString const& source, int first, int last, bool freeMemory)
{
    int const sourceLength = source.GetLength();
    // Tested before first is clamped, since a start past the end releases the buffer while other
    // empty ranges go through Clear.
    if (first >= sourceLength)
    {
        Release();
        return;
    }
    first = std::max(first, 0);
    // From "abcdef", 2 to 3 gives "cd", and -2 to 10 is clamped to 0 to 5, the whole text. The
    // source may be this string, as AssignBytes copies overlapping bytes first.
    last = std::min(last, sourceLength - 1);
    if (last < first)
        Clear(freeMemory);
    else
        AssignBytes(source.GetString() + first, last - first + 1, freeMemory);
}

void CCharString::GetSubString(int first, int last, CCharString& out) const
{
    out.AssignSubString(*this, first, last, true);
}

void CCharString::AssignLeft(CCharString const& source, int count, bool freeMemory)
{
    // With a count of 1 or more an empty source takes the other branch and gives the empty text,
    // not an unset string.
    if (count < 1)
        Release();
    else
        AssignBytes(source.GetString(), std::min(count, source.GetLength()), freeMemory);
}

bool CCharString::ToDouble(double& value) const
{
    return ParseDouble(GetString(), value) > 0;
}

bool CCharString::ToInt(int& value, int base) const
{
    return ParseInt(GetString(), value, base) > 0;
}

int CCharString::LengthOf(char const* text)
{
    return text != nullptr ? TextLength(text) : 0;
}

bool CCharString::AreEqual(char const* a, char const* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

bool CCharString::HasWildcard(char const* text)
{
    return text != nullptr && std::strchr(text, '*') != nullptr;
}

int CCharString::ParseDouble(char const* text, double& value)
{
    return NumberText::ParseDouble(text, value);
}

int CCharString::ParseInt(char const* text, int& value, int base)
{
    // Where long has 64 bits, "0xFF00FF00" in base 16 parses to 4278255360 and is stored as
    // -16711936.
    long parsed = 0;
    int const used = NumberText::ParseLong(text, parsed, base);
    // Kept in 32 bits by dropping the high bits, as a 32-bit long would: colours
    // written as "0xFF00FF00" keep their bit pattern.
    if (text != nullptr)
        value = static_cast<int>(static_cast<std::uint32_t>(parsed));
    return used;
}

int CCharString::FindCharIn(char const* text, char c, int start)
{
    if (text == nullptr || start < 0)
        return -1;
    int const length = TextLength(text);
    if (start > length)
        return -1;
    void const* const match = std::memchr(text + start, c, static_cast<std::size_t>(length - start + 1));
    return match != nullptr ? static_cast<int>(static_cast<char const*>(match) - text) : -1;
}

int CCharString::ReverseFindCharIn(char const* text, char c, int start)
{
    if (text == nullptr)
        return -1;
    int const length = TextLength(text);
    // Unlike in ReverseFindChar, a start of 0 means the whole text here, so a search of index 0
    // alone cannot be asked for.
    if (start < 1 || start > length)
        start = length;
    for (int i = start; i >= 0; --i)
    {
        if (text[i] == c)
            return i;
    }
    return -1;
}

int CCharString::SpanExcluding(char const* text, char const* characters, int start)
{
    int const length = LengthOf(text);
    if (start < 0 || start >= length)
        return -1;
    // With no characters to stop at, the run is the whole rest of the text.
    if (characters == nullptr)
        return length - start;
    // This is a length counted from start, not an index: "ab,cd" with "," from 3 gives 2.
    return static_cast<int>(std::strcspn(text + start, characters));
}

bool CCharString::MatchWildcard(char const* text, char const* pattern, bool caseSensitive, char terminator)
{
    // With the default terminator both tests are the same; with ';' the text "abc;x" ends after
    // the c.
    auto const atEnd = [terminator](char const* p) { return *p == '\0' || *p == terminator; };
    auto const same = [caseSensitive](char a, char b)
    {
        if (!caseSensitive)
        {
            a = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
            b = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
        }
        return a == b;
    };
    char const* t = text != nullptr ? text : kEmptyText;
    char const* p = pattern != nullptr ? pattern : kEmptyText;
    // One back-tracking point: the pattern after the last '*' met, and the text
    // position where that '*' was met.
    char const* backPattern = nullptr;
    char const* backText = nullptr;
    for (;;)
    {
        if (atEnd(t))
        {
            if (atEnd(p))
                return true;
            // The text is used up, so each remaining '*' has to match the empty run: "ab" fits
            // "ab**".
            if (*p == '*')
            {
                ++p;
                continue;
            }
            if (backPattern == nullptr || atEnd(backText))
                return false;
            // The quick retry further down can skip a possible start, so the search begins again
            // one character after the previous restart. "aaab" against "*aab" runs out of text on
            // the first pass and matches from index 1. backText moves forward each time, which
            // bounds the restarts.
            t = ++backText;
            p = backPattern;
            continue;
        }
        if (!atEnd(p) && same(*t, *p))
        {
            ++t;
            ++p;
            continue;
        }
        if (*p == '*')
        {
            backPattern = ++p;
            backText = t;
            // A '*' at the end of the pattern accepts the rest of the text unread.
            if (atEnd(p))
                return true;
            continue;
        }
        // Before the first '*' there is nothing to go back to, so a mismatch is final.
        if (backPattern == nullptr)
            return false;
        if (p != backPattern)
        {
            // After a partial match fails, the pattern returns to just behind the '*', and the
            // current character is tried again as its first one. In "abcabd" against "a*bd" the c
            // fails against the d, and the match is then found at the second b.
            p = backPattern;
            if (!atEnd(p) && same(*t, *p))
                ++p;
        }
        ++t;
    }
}

void CCharString::AssignBytes(char const* bytes, int length, bool freeMemory)
{
    // Resizing could free or move the bytes about to be read. The second call gets a copy outside
    // the buffer and so does not recurse again.
    if (LiesInBuffer(bytes))
    {
        AssignBytes(COwnedText(bytes, length).Get(), length, freeMemory);
        return;
    }
    TNCDynamicVector::SetCount(length + 1, freeMemory);
    if (length > 0)
        std::memcpy(m_Data, bytes, static_cast<std::size_t>(length));
    m_Data[length] = '\0';
}

void CCharString::AppendBytes(char const* bytes, int length, bool freeMemory)
{
    if (LiesInBuffer(bytes))
    {
        AppendBytes(COwnedText(bytes, length).Get(), length, freeMemory);
        return;
    }
    // Read before SetCount changes the count it is derived from.
    int const oldLength = GetLength();
    TDynamicVector::SetCount(oldLength + length + 1, freeMemory);
    // bytes may be null when length is 0, and memcpy must not be given a null pointer even for no
    // bytes.
    if (length > 0)
        std::memcpy(m_Data + oldLength, bytes, static_cast<std::size_t>(length));
    m_Data[oldLength + length] = '\0';
}

bool CCharString::LiesInBuffer(char const* text) const
{
    // std::less orders pointers into unrelated arrays consistently, which the built-in comparison
    // does not promise.
    std::less<char const*> const before;
    // Tested against the capacity, not the count: after Clear or Truncate a pointer may still
    // refer to old bytes behind the current text.
    return m_Data != nullptr && !before(text, m_Data) && before(text, m_Data + m_Capacity);
}

void CCharString::TakeBuffer(CCharString& other)
{
    // The caller must have disposed of this string's buffer, and other must be a different object,
    // or the clearing below would wipe what was just taken.
    m_Data = other.m_Data;
    m_Count = other.m_Count;
    m_Capacity = other.m_Capacity;
    m_Growth = other.m_Growth;
    other.m_Data = nullptr;
    other.m_Count = 0;
    other.m_Capacity = 0;
}

void CCharString::Release()
{
    TNCDynamicVector::SetCount(0, true);
}

void IntegerToText(int const& value, CCharString& out, bool freeMemory)
{
    // The longest 32-bit value, "-2147483648", needs 12 bytes with its NUL.
    char text[16];
    NumberText::Format(text, sizeof text, "%d", value);
    out.Assign(text, freeMemory);
}
}
