#pragma once

#include <string>

namespace VelaExt::VSTPlugin::Testing
{
// Every effect that these tests make, in this process or from a loaded library, creates the
// user's folders: HOME and XDG_CONFIG_HOME point into this folder for the whole run.
std::string const& GetTemporaryHome();
}
