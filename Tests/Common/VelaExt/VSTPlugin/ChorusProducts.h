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

// Their parameters as a host numbers them: Bypass, then the chorus's eight in order (the
// seventh is Phase in the mono plug-in, Spread in the stereo one).
enum EChorusHostParam : int
{
    kBypass,
    kGain,
    kDry,
    kWet,
    kDelay,
    kDepth,
    kRate,
    kPhase,
    kShape
};
