/*
 * Turns what the skin parser does into lists of strings that a test can compare in one
 * expectation. Both handlers append to a vector they only refer to, so openings and closings of
 * different tags land in one list in call order, and that vector must outlive their last Execute.
 */
#pragma once

#include "CRecordingElementHandler.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/IMessageLog.h"

#include <string>
#include <utility>
#include <vector>

namespace Vela::Testing
{
// Client handlers of the skin parser that record what they are handed: DescribeElement
// for an opening, "/" and the tag for a closing.
class CRecordingOpenHandler : public Vela::AppEngine::CSkinParser::COpenElementHandler
{
public:
    CRecordingOpenHandler(std::vector<std::string>& events, std::string tag, bool result)
        : m_Events(events)
        , m_Tag(std::move(tag))
        , m_Result(result)
    {
    }

    bool Execute(Vela::Containers::IConstNamedAttributes const& attributes) override
    {
        // Recorded before the result is returned, so an opening that fails still shows in the
        // list.
        m_Events.push_back(Vela::Testing::DescribeElement(m_Tag.c_str(), attributes));
        return m_Result;
    }

private:
    std::vector<std::string>& m_Events;
    std::string m_Tag;
    // Execute's answer to the parser; false plays a client whose element fails.
    bool m_Result;
};

class CRecordingCloseHandler : public Vela::AppEngine::CSkinParser::CCloseElementHandler
{
public:
    CRecordingCloseHandler(std::vector<std::string>& events, std::string tag)
        : m_Events(events)
        , m_Tag(std::move(tag))
    {
    }

    bool Execute() override
    {
        m_Events.push_back("/" + m_Tag);
        return true;
    }

private:
    std::vector<std::string>& m_Events;
    std::string m_Tag;
};

// The log's messages as "E:", "W:" or "I:" followed by the text.
inline std::vector<std::string> Messages(Vela::CoreUtilities::CMemMessageLog const& log)
{
    // Kept in logged order, so a test checks the sequence too.
    std::vector<std::string> messages;
    for (int i = 0; i < log.GetMessages().GetCount(); ++i)
    {
        Vela::CoreUtilities::CMemMessageLog::CMessage const& message = log.GetMessages().GetData()[i];
        // Whatever is neither an error nor a warning falls through to "I:".
        char const* const type = message.type == Vela::Core::IMessageLog::kError     ? "E:"
                                 : message.type == Vela::Core::IMessageLog::kWarning ? "W:"
                                                                                     : "I:";
        messages.push_back(type + std::string(message.text.GetString()));
    }
    return messages;
}

}
