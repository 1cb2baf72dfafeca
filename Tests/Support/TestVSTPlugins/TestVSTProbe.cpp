/*
 * Appends events to one shared vector under a mutex; taking them swaps that vector out, so each
 * event is handed over once.
 */
#include "TestVSTPlugins/TestVSTProbe.h"

#include <mutex>

namespace Vela::Testing::TestVSTProbe
{
namespace
{
std::mutex s_Lock;
std::vector<std::string> s_Events;
}

void Record(char const* plugin, char const* event)
{
    std::lock_guard<std::mutex> const lock(s_Lock);
    s_Events.push_back(std::string(plugin) + ": " + event);
}

std::vector<std::string> TakeEvents()
{
    std::lock_guard<std::mutex> const lock(s_Lock);
    std::vector<std::string> events;
    events.swap(s_Events);
    return events;
}
}
