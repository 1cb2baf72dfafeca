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
    // The texts of the plain (level 0) messages of that type so far, in order; the others
    // are dropped with them.
    std::vector<std::string> TakeTexts(unsigned type)
    {
        std::string const prefix = std::to_string(type) + " 0 ";
        std::vector<std::string> texts;
        for (std::string const& message : Take())
            if (message.rfind(prefix, 0) == 0)
                texts.push_back(message.substr(prefix.size()));
        return texts;
    }

private:
    std::vector<std::string> m_Messages;
};
}
