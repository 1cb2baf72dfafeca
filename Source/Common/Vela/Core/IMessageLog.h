#pragma once

namespace Vela::Core
{
// Where parsers and builders report problems instead of failing. The type says how
// serious a message is; the level says how detailed it is, and a log may drop the
// levels above its own limit. Parsers put the position (file, line) into the text.
class IMessageLog
{
public:
    // Message types.
    static constexpr unsigned kError = 0;
    static constexpr unsigned kWarning = 1;
    static constexpr unsigned kInformation = 2;

    // A null text is logged as an empty one.
    virtual void AddMessage(unsigned type, char const* text, unsigned level) = 0;
    virtual ~IMessageLog() = default;
};
}
