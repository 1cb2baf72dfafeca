#pragma once

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"

#include <string>

namespace Vela::AppEngine::Testing
{
// Writes "<SKIN>" + content + "</SKIN>" as the folder's skin.xml; answers its path.
inline std::string WriteSkinFile(Vela::Testing::CTemporaryFolder const& folder, std::string const& content)
{
    std::string const path = folder / "skin.xml";
    Vela::Testing::WriteFileText(path, "<SKIN>" + content + "</SKIN>");
    return path;
}
}
