/*
 * Checks the selector table against the live Objective-C runtime. CheckCocoaSelectorTable first
 * gets the Cocoa classes registered, then passes the table to CheckCocoaSelectors, which tests
 * entry by entry and reports through the log it is given. A failure is only reported and returned
 * as false; the walk goes on, so one run lists every mismatch.
 */
#include "Vela/GUI/MacOSX/OSXSelectors.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Platform/ObjC/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
// Where a start-up check reports: the plug-in has no log of its own before its editor opens.
class CStandardErrorLog : public Vela::Core::IMessageLog
{
public:
    void AddMessage(unsigned, char const* text, unsigned) override
    {
        // Passing null to %s is undefined, hence the empty text.
        std::fprintf(stderr, "%s\n", text != nullptr ? text : "");
    }
};

bool CheckCocoaSelector(CCocoaSelector const& entry, Vela::Core::IMessageLog& log)
{
    Platform::ObjC::Selector const selector = Platform::ObjC::RegisterSelector(entry.m_Name);
    // A null or empty list skips the loop, so the entry passes unchecked.
    std::string_view classes = entry.m_Classes != nullptr ? entry.m_Classes : "";
    bool answered = true;
    while (!classes.empty())
    {
        // For "NSView NSWindow" find gives 6 and seven characters go; then find gives npos, which
        // min cuts to 8, the last name's length.
        std::size_t const end = std::min(classes.find(' '), classes.size());
        std::string const className(classes.substr(0, end));
        classes.remove_prefix(std::min(end + 1, classes.size()));
        Platform::ObjC::Class* const runtimeClass = Platform::ObjC::FindClass(className.c_str());
        if (runtimeClass != nullptr && Platform::ObjC::ClassRespondsToSelector(runtimeClass, selector))
            continue;
        std::string const text = runtimeClass == nullptr
                                     ? "The Cocoa class " + className + " that the selector \"" + entry.m_Name +
                                           "\" is meant for does not exist"
                                     : "The Cocoa class " + className + " does not answer the selector \"" +
                                           entry.m_Name + "\" that the framework sends it";
        log.AddMessage(Vela::Core::IMessageLog::kError, text.c_str(), 0);
        answered = false;
    }
    return answered;
}
}

bool CheckCocoaSelectors(CCocoaSelector const* selectors, std::size_t count, Vela::Core::IMessageLog& log)
{
    bool allAnswered = true;
    // The call stands left of &&, so it still runs after an earlier failure.
    for (std::size_t index = 0; index < count; ++index)
        allAnswered = CheckCocoaSelector(selectors[index], log) && allAnswered;
    return allAnswered;
}

bool CheckCocoaSelectorTable()
{
    // These must precede the check, or classes not yet registered would be reported as absent.
    Platform::Cocoa::EnsureAppKit();
    Platform::Cocoa::EnsureFoundation();
    Platform::Cocoa::GetDefaultCenter();
    CStandardErrorLog log;
    return CheckCocoaSelectors(Selectors::kTable, std::size(Selectors::kTable), log);
}
}
