/*
 * Looks up the code for a message send by a binary search of one class's method table; on a null
 * result the send templates return a zero Result without calling anything.
 */
#include "Platform/ObjC/Messaging.h"

#include "Platform/ObjC/RuntimeState.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Platform::ObjC::Detail
{
Implementation FindImplementation(Object* receiver, Class* start, Selector selector, char const* encoding)
{
    if (receiver == nullptr)
        return nullptr;
    // A super send passes its own start class, so the receiver's class is not read.
    Class* const lookupClass = start != nullptr ? start : receiver->m_Class.load(std::memory_order_acquire);
    char const* const selectorName = selector != nullptr ? selector->m_Name.c_str() : "(no selector)";
    auto const& methods = lookupClass->m_Methods;
    // Needs m_Methods sorted by std::less, which orders even unrelated pointers.
    auto const found = std::lower_bound(methods.begin(), methods.end(), selector,
                                        [](MethodEntry const& entry, Selector key)
                                        { return std::less<Selector>()(entry.m_Selector, key); });
    // lower_bound may stop at the next greater selector, hence the equality test.
    if (selector == nullptr || found == methods.end() || found->m_Selector != selector)
    {
        ReportProgrammingError("%s does not respond to %s", lookupClass->m_Name.c_str(), selectorName);
        return nullptr;
    }
    // The send casts the code to its own signature, so a mismatch must not reach the call.
    if (std::strcmp(found->m_Encoding, encoding) != 0)
    {
        ReportProgrammingError("%s %s is implemented as %s but sent as %s", lookupClass->m_Name.c_str(), selectorName,
                               found->m_Encoding, encoding);
        return nullptr;
    }
    return found->m_Code;
}
}
