#pragma once

// The two built chorus plug-ins, for the tests that drive each through the test host.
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

// The numbers under which a host sees their parameters: Bypass, then the chorus's eight (the
// seventh is Phase in the mono plug-in, Spread in the stereo one).
enum EChorusHostParam : int
{
    kBypass = 0,
    kGain = 1,
    kDry = 2,
    kWet = 3,
    kDelay = 4,
    kDepth = 5,
    kRate = 6,
    kPhase = 7,
    kShape = 8
};
