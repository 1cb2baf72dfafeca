#include "VelaExt/VSTPlugin/VendorVersion.h"

#include "Vela/Core/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace VelaExt::VSTPlugin
{
namespace
{
// Longest run of digits that a part is read with: enough for any 32-bit number, and short
// enough that the arithmetic below stays inside 64 bits.
constexpr std::size_t kMaxPartLength = 15;
// 10^18 is the largest power of ten in a signed 64-bit number.
constexpr int kMaxPowerOfTen = 18;

// One part between dots, read as a decimal integer whatever follows its digits.
struct CVersionPart
{
    std::int64_t value;
    int leadingZeros;
};

CVersionPart ReadPart(char const* begin, char const* end)
{
    CVersionPart part{0, 0};
    while (begin + part.leadingZeros < end && begin[part.leadingZeros] == '0')
        ++part.leadingZeros;
    char digits[kMaxPartLength + 1] = {};
    std::size_t length = 0;
    while (begin + length < end && length < kMaxPartLength && begin[length] >= '0' && begin[length] <= '9')
    {
        digits[length] = begin[length];
        ++length;
    }
    long value = 0;
    if (length > 0)
        Vela::Core::NumberText::ParseLong(digits, value, 10);
    part.value = std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max());
    return part;
}

int CountDigits(std::int64_t value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}
}

int ParseVendorVersion(char const* versionText)
{
    if (versionText == nullptr || versionText[0] == '\0')
        return 0;
    char const* partBegin = versionText;
    char const* partEnd = std::strchr(partBegin, '.');
    if (partEnd == nullptr)
        partEnd = partBegin + std::strlen(partBegin);

    std::int64_t result = ReadPart(partBegin, partEnd).value * 1000;
    std::int64_t scale = 100;
    while (*partEnd == '.' && scale >= 1)
    {
        partBegin = partEnd + 1;
        partEnd = std::strchr(partBegin, '.');
        if (partEnd == nullptr)
            partEnd = partBegin + std::strlen(partBegin);
        CVersionPart const part = ReadPart(partBegin, partEnd);
        // A part with leading zeros or several digits is read as a decimal fraction of the
        // place it starts at: "05" is five hundredths, "12" twelve hundredths.
        int const exponent = part.leadingZeros + CountDigits(part.value) - 1;
        if (exponent > kMaxPowerOfTen)
            break;
        std::int64_t const divisor = exponent > 0 ? PowerOfTen(exponent) : 1;
        result += scale * part.value / divisor;
        scale = scale / 10 / divisor;
    }
    return static_cast<int>(std::min<std::int64_t>(result, std::numeric_limits<std::int32_t>::max()));
}
}
