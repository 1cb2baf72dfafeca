#pragma once

#include "ModelFileLoad.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::AppEngine::Testing
{
// A test over model files in a temporary folder.
class CModelFileTest : public testing::Test
{
protected:
    // Both passes over "<MODEL>" + elements + "</MODEL>", the identifiers referenced beforehand.
    bool Load(std::string const& elements, std::vector<std::string> const& references = {})
    {
        return load.Load(folder / "model.xml", elements, references);
    }
    // The pre-parse pass alone over "<MODEL>" + elements + "</MODEL>".
    bool PreParse(std::string const& elements)
    {
        std::string const path = folder / "model.xml";
        Vela::Testing::WriteFileText(path, "<MODEL>" + elements + "</MODEL>");
        return load.factory.PreParse(path.c_str());
    }

    Vela::Testing::CTemporaryFolder folder;
    CModelFileLoad load;
};
}
