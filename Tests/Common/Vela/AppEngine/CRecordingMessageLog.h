#pragma once

#include "Vela/Core/IMessageLog.h"

#include <string>
#include <vector>

namespace Vela::Testing
{
// Keeps each message as "type level text", in arrival order.
class CRecordingMessageLog : public Vela::Core::IMessageLog
{
public:
    void AddMessage(unsigned type, char const* text, unsigned level) override
    {
        m_Messages.push_back(std::to_string(type) + " " + std::to_string(level) + " " + (text != nullptr ? text : ""));
    }

    // The messages so far, starting again from none.
    std::vector<std::string> Take()
    {
        std::vector<std::string> messages;
        messages.swap(m_Messages);
        return messages;
    }

private:
    std::vector<std::string> m_Messages;
};
}
