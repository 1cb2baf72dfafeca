#pragma once

#include "ModelFileLoad.h"
#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::AppEngine::Testing
{
// A test over model files in a temporary folder. The model is cleared and deleted at the end,
// so that its objects unhook from each other under AddressSanitizer's eye.
class CModelFileTest : public testing::Test
{
protected:
    // Both passes over "<MODEL>" + elements + "</MODEL>", the identifiers referenced beforehand.
    bool Load(std::string const& elements, std::vector<std::string> const& references = {})
    {
        return load.Load(folder / "model.xml", elements, references);
    }

    void TearDown() override
    {
        load.model.Clear();
        load.model.DeleteAllObjects();
    }

    Vela::Testing::CTemporaryFolder folder;
    CModelFileLoad load;
};
}
