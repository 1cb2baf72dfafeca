#pragma once

#include "CRecordingMessageLog.h"
#include "SkinFile.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/CBaseCustomActionFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vela::AppEngine::Testing
{
// One skin load into a recording skin window without a view: its log, parser and factory.
struct CSkinBuild
{
    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    CRecordingSkinWindow window{&log};
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
};

// A skin load from a temporary folder into a skin window of the test's own, with the
// autorelease pool its widgets' messages fill. Window: a skin window made from the log.
template <class Window>
struct TSkinFolderBuild
{
    // Writes "<SKIN>" + content + "</SKIN>" into the folder and builds it.
    bool Parse(std::string const& content) { return factory.Parse(WriteSkinFile(folder, content).c_str()); }
    // The pre-parse pass alone over the same.
    bool PreParse(std::string const& content) { return factory.PreParse(WriteSkinFile(folder, content).c_str()); }
    // A mid-grey picture of that size in the folder.
    void WritePicture(char const* name, int width, int height)
    {
        Vela::Testing::CPNGPicture picture;
        picture.width = width;
        picture.height = height;
        picture.samples.assign(static_cast<std::size_t>(picture.width * picture.height * 3), 0x80);
        ASSERT_TRUE(Vela::Testing::WritePNG(folder / name, picture));
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    Window window{&log};
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
};

// A test's skin action, which writes what it does into the test's journal under its name.
class CJournalAction : public CBaseCustomAction
{
public:
    CJournalAction(std::vector<std::string>& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }

protected:
    std::vector<std::string>& m_Journal;
    std::string const m_Name;
};

// Makes a test's skin action for each of its elements, named by the element's "id" ("?" when it
// has none) and writing into the test's journal. Action is a CJournalAction.
template <class Action>
class TJournalActionFactory : public CBaseCustomActionFactory
{
    static_assert(std::is_base_of_v<CJournalAction, Action>);

public:
    explicit TJournalActionFactory(std::vector<std::string>& journal)
        : m_Journal(journal)
    {
    }
    std::unique_ptr<ICustomAction> CreateAction(
        Vela::Containers::IConstNamedAttributes const& attributes) const override
    {
        char const* const identifier = attributes.GetValue("id");
        return std::make_unique<Action>(m_Journal, identifier != nullptr ? identifier : "?");
    }

private:
    std::vector<std::string>& m_Journal;
};
}
