#pragma once

#include <string>
#include <vector>

// The record that the test plug-ins keep of their load, their unload and the calls they
// receive, in order. It lives in a shared library of its own, which the test executable
// links too, so that it outlives an unloaded plug-in.
// Thread: any; every function takes the record's own lock.
namespace Vela::Testing::TestVSTProbe
{
__attribute__((visibility("default"))) void Record(char const* plugin, char const* event);
// "<plugin>: <event>" for every event since the last call, oldest first.
__attribute__((visibility("default"))) std::vector<std::string> TakeEvents();
}
