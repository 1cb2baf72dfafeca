#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CExpGrowthStrategy.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

namespace Vela::CoreUtilities
{
// Collects the messages of one parse in arrival order; once the parse is over, its
// owner counts errors and warnings and shows the texts to the user.
// Not synchronised: the thread that parses adds and reads.
class CMemMessageLog : public Vela::Core::IMessageLog
{
public:
    // One logged message; the text is the log's own copy.
    struct CMessage
    {
        unsigned type = 0;
        Vela::Core::CCharString text;
        unsigned level = 0;
    };
    // Grows by half: a parse may log one message per element, and growing by a fixed
    // step would copy every earlier message again for each new one.
    using CMessages =
        Vela::Core::TDynamicVector<CMessage, Vela::Core::CExpGrowthStrategy, Vela::Core::TEqualOperatorCopier>;

    // Starts empty, accepting every level.
    CMemMessageLog();
    ~CMemMessageLog() override;

    CMemMessageLog(CMemMessageLog const&) = delete;
    CMemMessageLog& operator=(CMemMessageLog const&) = delete;

    // Appends the message when its level is within the limit (every level is).
    void AddMessage(unsigned type, char const* text, unsigned level) override;
    virtual void Clear();
    // Removes every message of the type; the others keep their order.
    virtual void RemoveMessages(unsigned type);
    virtual unsigned GetMessageCount() const;
    virtual unsigned GetMessagesCountByType(unsigned type) const;

    // The messages in arrival order, first first, for the report.
    CMessages const& GetMessages() const { return m_Messages; }

private:
    // Shrinks the record array to count, releasing the texts of the records dropped.
    void KeepFirst(int count);

    unsigned m_LevelLimit;
    CMessages m_Messages;
};
}
