#pragma once

#include <atomic>

namespace Vela::DataModel
{
// The published and the pending value of a parameter proxy. The source thread stores the
// pending value and reads the published one to decide whether to post; both are atomics, so
// neither side takes a lock. Two values differ only when one is below or above the other: a
// NaN never differs and 0.0 equals -0.0.
class CMTProxyParamValues
{
public:
    // Thread: source, while the proxy connects.
    void Reset(double value);
    // True when the new pending value differs from the published one.
    // Thread: source.
    bool StorePending(double value);
    // True when the pending value differed and is now published.
    // Thread: proxy.
    bool PublishPending();
    // Publishes a value written through the proxy; true when it differed.
    // Thread: proxy.
    bool Publish(double value);
    // Thread: proxy.
    double GetPublished() const;

    static bool Differ(double a, double b);

private:
    std::atomic<double> m_Published{0.0};
    std::atomic<double> m_Pending{0.0};
};
}
