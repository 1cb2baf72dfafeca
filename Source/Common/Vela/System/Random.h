#pragma once

namespace Vela::System
{
// A value in [minimum, maximum] from the C library's generator; both ends can come out.
// Thread: any (the generator is process-wide and locks itself).
double RandomInRange(double minimum, double maximum);
// Seeds the generator from the processor time used so far, then stirs it: one value
// seeds it again and a further value decides how many (0 to 9) to throw away.
// Thread: any.
void SeedRandom();
// What the legacy preset reader calls before drawing values.
void ReseedRandom();
}
