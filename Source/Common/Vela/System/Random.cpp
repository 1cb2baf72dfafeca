/*
 * Draws from and seeds the C library's single generator, so seeding here also changes what other
 * std::rand callers get.
 */
#include "Vela/System/Random.h"

#include <cstdlib>
#include <ctime>

namespace Vela::System
{
double RandomInRange(double minimum, double maximum)
{
    // glibc's RAND_MAX is 2147483647, the divisor stored presets were drawn with.
    return minimum + static_cast<double>(std::rand()) * (maximum - minimum) / static_cast<double>(RAND_MAX);
}

void SeedRandom()
{
    std::srand(static_cast<unsigned>(std::clock()));
    std::srand(static_cast<unsigned>(std::rand()));
    // A draw of 27 discards 7 values.
    int const discarded = std::rand() % 10;
    for (int i = 0; i < discarded; ++i)
        std::rand();
}

void ReseedRandom()
{
    SeedRandom();
}
}
