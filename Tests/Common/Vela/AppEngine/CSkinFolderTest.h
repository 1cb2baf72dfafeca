#pragma once

#include "CSkinParserRecording.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Vela::Testing
{
// A skin folder "skin" inside a temporary folder, and a parser whose client elements
// (SKIN, ROW, LABEL) record themselves; messages name the temporary folder "<tmp>".
class CSkinFolderTest : public testing::Test
{
protected:
    using CSteps = std::vector<std::string>;
    // A row of a table of parses: the content inside <SKIN> and what ExpectParse expects.
    struct CParseCase
    {
        char const* name;
        char const* content;
        CSteps events;
        CSteps messages;
    };

    CSkinFolderTest()
    {
        for (char const* tag : {"SKIN", "ROW", "LABEL"})
        {
            parser.RegisterOpenElementHandler(tag, std::make_unique<CRecordingOpenHandler>(events, tag, true));
            parser.RegisterCloseElementHandler(tag, std::make_unique<CRecordingCloseHandler>(events, tag));
        }
        parser.SetRootElementName("SKIN");
        Write("parts/.keep", "");
    }

    // Writes text to the path relative to the temporary folder, making its folders.
    void WriteInFolder(std::string const& relative, std::string const& text) const
    {
        std::string const path = folder / relative;
        for (std::size_t slash = path.find('/', folder.GetPath().size() + 1); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0700);
        WriteFileText(path, text);
    }

    void Write(std::string const& relative, std::string const& text) const { WriteInFolder("skin/" + relative, text); }

    // Parses "root.xml" of the skin folder holding text inside <SKIN>.
    bool ParseRoot(std::string const& content)
    {
        Write("root.xml", "<SKIN>" + content + "</SKIN>");
        return parser.ParseFile((folder / "skin/root.xml").c_str());
    }

    // Parses content inside <SKIN>: the events between SKIN's own, the messages, and a
    // result that is false exactly when an error was logged.
    void ExpectParse(std::string const& content, CSteps const& expectedEvents, CSteps const& expectedMessages)
    {
        events.clear();
        log.Clear();
        bool const parsed = ParseRoot(content);
        CSteps expected{"SKIN"};
        expected.insert(expected.end(), expectedEvents.begin(), expectedEvents.end());
        expected.push_back("/SKIN");
        EXPECT_EQ(expected, events);
        EXPECT_EQ(expectedMessages, LoggedMessages());
        EXPECT_EQ(std::none_of(expectedMessages.begin(), expectedMessages.end(),
                               [](std::string const& message) { return message[0] == 'E'; }),
                  parsed);
    }

    // The text with the temporary folder named "<tmp>".
    std::string InFolder(std::string text) const
    {
        for (std::size_t found = text.find(folder.GetPath()); found != std::string::npos;
             found = text.find(folder.GetPath()))
            text.replace(found, folder.GetPath().size(), "<tmp>");
        return text;
    }

    CSteps LoggedMessages() const
    {
        CSteps messages = Messages(log);
        for (std::string& message : messages)
            message = InFolder(message);
        return messages;
    }

    CTemporaryFolder folder;
    Vela::CoreUtilities::CMemMessageLog log;
    Vela::AppEngine::CSkinParser parser{&log};
    CSteps events;
};
}
