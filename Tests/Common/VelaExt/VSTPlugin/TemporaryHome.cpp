#include "TemporaryHome.h"

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace VelaExt::VSTPlugin::Testing
{
namespace
{
// Effects made in this process keep the static settings of the first one until the process
// ends, so the folder has to outlive every test rather than one.
class CTemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Folder = std::make_unique<Vela::Testing::CTemporaryFolder>();
        m_Environment = std::make_unique<Vela::Testing::CScopedEnvironment>();
        m_Environment->Set("HOME", m_Folder->GetPath());
        m_Environment->Set("XDG_CONFIG_HOME", *m_Folder / ".config");
        s_Home = m_Folder->GetPath();
    }
    void TearDown() override
    {
        m_Environment.reset();
        m_Folder.reset();
    }

    static std::string s_Home;

private:
    std::unique_ptr<Vela::Testing::CTemporaryFolder> m_Folder;
    std::unique_ptr<Vela::Testing::CScopedEnvironment> m_Environment;
};

std::string CTemporaryHomeEnvironment::s_Home;

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new CTemporaryHomeEnvironment);
}

std::string const& GetTemporaryHome()
{
    return CTemporaryHomeEnvironment::s_Home;
}
}
