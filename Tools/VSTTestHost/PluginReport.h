#pragma once

#include <string>

namespace VSTTestHost
{
class CHostedPlugin;

// The plug-in's identity (names, vendor version, unique ID, channels, flags, category) and
// its parameters with their names, display texts, labels and values, one per line.
// Thread: host.
std::string DescribePlugin(CHostedPlugin& plugin);
}
