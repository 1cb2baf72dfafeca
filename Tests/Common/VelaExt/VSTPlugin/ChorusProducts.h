#pragma once

// The two built chorus plug-ins, for the tests that drive each through the test host, and the
// host parameters' numbers.
struct CChorusProduct
{
    char const* name;
    char const* path;
    int channels;
};

inline CChorusProduct const kChorusProducts[] = {
    {"stereo", VELA_CHORUS_STEREO, 2},
    {"mono", VELA_CHORUS_MONO, 1},
};

// The host's parameters that both products number alike: Bypass first, then the chorus's
// inputs in order; the seventh, kept out, is the mono's Phase and the stereo's Spread.
enum EChorusParam : int
{
    kBypass,
    kGain,
    kDry,
    kWet,
    kDelay,
    kDepth,
    kRate,
    kShape = 8,
};
