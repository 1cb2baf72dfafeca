#include "Vela/Audio/DSP/Algorithm/CLFO.h"

#include "Platform/Locks/CMutex.h"

#include "Platform/Locks/CMutex.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace Vela::Audio::DSP::Algorithm
{
namespace
{
double const g_twoPi = 6.283185307179586476925286766559;

// One cycle of sines for a table of that size. Every chorus instance fills tables of the same
// sizes, and a table's sines cost more than the rest of making an instance: they are worked out
// once per size in the process and kept until it unloads.
std::vector<double> const& UnitSines(int size)
{
    static Platform::Locks::CMutex lock{Platform::Locks::ELock::ProcessTables};
    static std::map<int, std::vector<double>> tables;
    std::lock_guard<Platform::Locks::CMutex> const guard(lock);
    std::vector<double>& sines = tables[size];
    if (sines.empty())
    {
        double const step = g_twoPi / size;
        sines.resize(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i)
            sines[static_cast<std::size_t>(i)] = std::sin(i * step);
    }
    return sines;
}

enum class ETableShape
{
    kZeros,
    kSine,
    kTriangle
};

// A range's floats by their bits: a map key that even a NaN cannot disorder.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

using CTableKey = std::tuple<int, ETableShape, std::uint32_t, std::uint32_t>;

// A table never changes once filled, and every chorus of the process fills the same few: each
// is made once and shared by every oscillator that reads it until the image unloads, so an
// instance neither allocates nor fills its own. A table whose allocation failed is not kept:
// a later oscillator tries again.
// Fill: callable as fill(float* table, int size).
template <class Fill>
std::shared_ptr<CCircularAudioBuffer const> SharedTable(CTableKey const& key, int count, Fill const& fill)
{
    static Platform::Locks::CMutex lock{Platform::Locks::ELock::ProcessTables};
    static std::map<CTableKey, std::shared_ptr<CCircularAudioBuffer const>> tables;
    std::lock_guard<Platform::Locks::CMutex> const guard(lock);
    auto const found = tables.find(key);
    if (found != tables.end())
        return found->second;
    auto table = std::make_shared<CCircularAudioBuffer>(count);
    if (table->GetData() == nullptr)
        return table;
    fill(table->GetData(), table->GetSize());
    tables.emplace(key, table);
    return table;
}
}

CLFO::CLFO(int count)
    // The buffer comes zeroed.
    : m_Table(SharedTable({count < 1 ? 0 : CCircularAudioBuffer::RoundSize(count), ETableShape::kZeros, 0, 0}, count,
                          [](float*, int) {}))
{
    PointCursorAtTable();
}

CLFO::CLFO(CLFO const& other)
    : m_Table(other.m_Table)
{
    PointCursorAtTable();
}

void CLFO::PointCursorAtTable()
{
    m_Cursor.table = m_Table->GetData();
    m_Cursor.mask = m_Table->GetMask();
    m_Cursor.size = m_Table->GetSize();
}

void CLFO::FillSine(float minimum, float maximum)
{
    int const size = m_Table->GetSize();
    if (m_Table->GetData() == nullptr)
        return;
    m_Table =
        SharedTable({size, ETableShape::kSine, Bits(minimum), Bits(maximum)}, size,
                    [minimum, maximum](float* table, int count)
                    {
                        // The range is taken in single precision and the minimum added back
                        // in single precision: that puts exactly 0, 1 and -1 at the quarter
                        // points of a -1 to 1 table.
                        double const range = static_cast<double>(maximum - minimum);
                        std::vector<double> const& sines = UnitSines(count);
                        for (int i = 0; i < count; ++i)
                            table[i] =
                                static_cast<float>((sines[static_cast<std::size_t>(i)] + 1.0) * 0.5 * range) + minimum;
                    });
    PointCursorAtTable();
}

void CLFO::FillTriangle()
{
    int const size = m_Table->GetSize();
    if (m_Table->GetData() == nullptr || size / 4 < 1)
        return;
    m_Table = SharedTable({size, ETableShape::kTriangle, 0, 0}, size,
                          [](float* table, int count)
                          {
                              int const quarter = count / 4;
                              double const step = 1.0 / quarter;
                              for (int i = 0; i < quarter; ++i)
                                  table[i] = static_cast<float>(i * step);
                              for (int j = 0; j < 2 * quarter; ++j)
                                  table[quarter + j] = static_cast<float>(1.0 - j * step);
                              for (int k = 0; k < quarter; ++k)
                                  table[3 * quarter + k] = static_cast<float>(k * step - 1.0);
                          });
    PointCursorAtTable();
}

void CLFO::WrapPhase()
{
    int const size = m_Table->GetSize();
    if (size == 0)
        return;
    // A phase inside the table, zero excluded, keeps every bit through the quotient (below 1,
    // truncated to +0) and the subtraction of +0: most blocks skip the division. A zero
    // takes the division, which turns -0 into +0.
    if (m_Cursor.phase > 0.0 && m_Cursor.phase < size)
        return;
    // A truncating quotient taken in double: the same result as an integer quotient, without
    // the overflow an int would suffer on a phase far beyond the table.
    double const cycles = std::trunc(m_Cursor.phase / size);
    m_Cursor.phase -= cycles * size;
}

void CLFO::Advance(int count)
{
    m_Cursor.phase += count;
    WrapPhase();
}
}
