/*
 * Runs a save or open panel from start to answer inside one call and gives tests the hands to work
 * it. SetUp builds a known folder tree and points HOME into it; a test fills PanelSettings and
 * passes Run a script whose entries act on the panel while it is modal. Inside such an entry the
 * helpers turn entries and fields into points and deliver presses, releases and clicks to the
 * panel's surface. What the panel showed and answered is read afterwards from the window system's
 * record of the run.
 */
#pragma once

#include "InputTestViews.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/FilePanel.h"
#include "Platform/Cocoa/Foundation.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

// The file panels' runs over a folder of fixtures, worked with the pointer and the keys.
namespace Platform::Cocoa::Testing
{
using Strings = std::vector<std::string>;

// Makes one level, so a parent has to be made before its child, and a folder that already exists
// fails. The assertion returns from this function alone; the caller goes on.
inline void MakeFolder(std::string const& path)
{
    ASSERT_EQ(0, mkdir(path.c_str(), 0700)) << path;
}

// The panel's settings for one run.
struct PanelSettings
{
    // Decides the panel's class and also which run message it gets, as the two take their types
    // differently.
    bool m_Save = false;
    char const* m_Title = nullptr;
    // Empty, this and the file are passed to the panel as nil.
    std::string m_Directory;
    std::string m_File;
    // Null: all files.
    Strings const* m_Types = nullptr;
    // These two reach open panels alone; Run does not send them to a save panel.
    bool m_CanChooseFiles = true;
    bool m_CanChooseDirectories = false;
};

// A new NSArray of NSStrings, which the caller releases; nil for null.
inline Object* CreateTypes(Strings const* types)
{
    // Nil and an empty array differ: nil lists files of all types, an empty array lists no file at
    // all.
    if (types == nullptr)
        return nullptr;
    std::vector<Object*> strings;
    for (std::string const& type : *types)
        strings.push_back(Platform::Cocoa::CreateString(type.c_str()));
    Object* const array = Platform::Cocoa::CreateArray(strings.data(), std::int64_t(strings.size()));
    // The strings made here are given up once the array is built; the array is what the caller has
    // left to release.
    for (Object* string : strings)
        ReleaseObject(string);
    return array;
}

// The caller releases the result, which may be nil. An empty NSString cannot be made this way.
inline Object* CreateStringOrNil(std::string const& text)
{
    return text.empty() ? nullptr : Platform::Cocoa::CreateString(text.c_str());
}

// Nil and an empty string both become "", so a test that expects "" accepts either.
inline std::string ToText(Object* string)
{
    char const* const text = string != nullptr ? Send<char const*>(string, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// A folder of fixtures: sub-folders "A", "b" and the hidden ".vst" (holding "x.preset"),
// files of several types, a hidden file, and HOME pointed at the folder "home" inside.
class CFilePanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window system is shared between tests: records and scripts of an earlier one would
        // otherwise show up in LastRecord or answer this test's panels.
        GetTestWindowSystem().ResetAlerts();
        GetTestWindowSystem().ResetFilePanels();
        // Parents come before what they hold: "home" before "home/.hidden", and the folders before
        // the files written into them.
        MakeFolder(m_Root / "A");
        MakeFolder(m_Root / "b");
        MakeFolder(m_Root / ".vst");
        MakeFolder(m_Root / "home");
        MakeFolder(m_Root / "home/.hidden");
        for (char const* name : {"a.preset", "b.xml", "c.txt", "d", "Z.PRESET", ".secret.preset", ".vst/x.preset",
                                 "A/inner.preset", "home/.hidden/deep.preset"})
            Vela::Testing::WriteFileText(m_Root / name, "x");
        // A panel without a usable directory or file starts here, and "~" typed into the folder
        // field leads here.
        m_Environment.Set("HOME", m_Root / "home");
    }

    void TearDown() override
    {
        GetTestWindowSystem().ResetAlerts();
        GetTestWindowSystem().ResetFilePanels();
    }

    // One run of a new panel of the settings under the script; answers the run's answer and
    // the panel's filename.
    static std::int64_t Run(PanelSettings const& settings, std::vector<FilePanelScriptEntry> script,
                            std::string* filename = nullptr)
    {
        // The script has to be in place before the run message, which returns when the panel has
        // ended.
        GetTestWindowSystem().ScriptFilePanels(std::move(script));
        Object* const panel = Send<Object*>(
            Platform::ObjC::CreateInstance(GetAppKitClass(settings.m_Save ? "NSSavePanel" : "NSOpenPanel")),
            Sel("init"));
        if (settings.m_Title != nullptr)
        {
            Object* const title = Platform::Cocoa::CreateString(settings.m_Title);
            Send<void>(panel, Sel("setTitle:"), title);
            ReleaseObject(title);
        }
        Object* const directory = CreateStringOrNil(settings.m_Directory);
        Object* const file = CreateStringOrNil(settings.m_File);
        Object* const types = CreateTypes(settings.m_Types);
        std::int64_t answer = 0;
        if (settings.m_Save)
        {
            // A save panel learns its types from a setter; an open panel takes them as an argument
            // of the run message.
            Send<void>(panel, Sel("setAllowedFileTypes:"), types);
            answer = Send<std::int64_t>(panel, Sel("runModalForDirectory:file:"), directory, file);
        }
        else
        {
            Send<void>(panel, Sel("setCanChooseFiles:"), settings.m_CanChooseFiles ? kYes : kNo);
            Send<void>(panel, Sel("setCanChooseDirectories:"), settings.m_CanChooseDirectories ? kYes : kNo);
            answer = Send<std::int64_t>(panel, Sel("runModalForDirectory:file:types:"), directory, file, types);
        }
        // Read before the panel is released below. After a cancelled run it is "".
        if (filename != nullptr)
            *filename = ToText(Send<Object*>(panel, Sel("filename")));
        // Some of these may be nil, as when no directory, file or types were set.
        for (Object* object : {directory, file, types, panel})
            ReleaseObject(object);
        return answer;
    }

    // The reference points into the window system's own list, so read what is needed before the
    // next run or reset.
    static FilePanelRecord const& LastRecord()
    {
        std::vector<FilePanelRecord> const& records = GetTestWindowSystem().GetFilePanels();
        EXPECT_FALSE(records.empty());
        return records.back();
    }

    // Press and release go out as a pair with the same time, key and text. A special key needs no
    // text; a typed character goes as text with SpecialKey::None.
    static void Key(CMemorySurface& panel, SpecialKey key, std::string const& text = "")
    {
        InputRecord record = MakeRecord(InputKind::KeyPress, TakeInputTime(), 5, 5);
        record.m_Key = key;
        record.m_Text = text;
        panel.Deliver(record);
        record.m_Kind = InputKind::KeyRelease;
        panel.Deliver(record);
    }

    // Types the text into the field that takes the keys, one key per character.
    static void Type(CMemorySurface& panel, std::string const& text)
    {
        // The text should be of one-byte characters: a letter of two UTF-8 bytes would arrive as
        // two keys.
        for (char character : text)
            Key(panel, SpecialKey::None, std::string(1, character));
    }

    // The key with Ctrl held ("a", "v").
    static void ControlKey(CMemorySurface& panel, char const* key)
    {
        InputRecord record = MakeRecord(InputKind::KeyPress, TakeInputTime(), 5, 5);
        record.m_Modifiers = ToModifierSet(ModifierKey::Control);
        record.m_Text = key;
        panel.Deliver(record);
        record.m_Kind = InputKind::KeyRelease;
        panel.Deliver(record);
    }

    // Ctrl+A in the folder field, then the text in place of the path, key by key.
    static void TypeIntoFolderField(CMemorySurface& panel, IFilePanelRun const& run, std::string const& text)
    {
        // The click moves the keys to the folder field; without it they would go to whichever
        // field has them.
        ClickInto(panel, run.GetContent().m_FolderField);
        ControlKey(panel, "a");
        Type(panel, text);
    }

    // Rows count from the top of an unscrolled list. With the list at y 100 and rows 20 high, row
    // 2 has its centre at 100 + 40 + 10 = 150.
    static PixelPoint GetRowCentre(IFilePanelRun const& run, int row)
    {
        FilePanelContent const& content = run.GetContent();
        return {content.m_List.m_X + 40, content.m_List.m_Y + row * content.m_RowHeight + content.m_RowHeight / 2};
    }

    // Entries are matched as listed, so a folder needs its slash: "A/", not "A". A missing entry
    // fails the test and yields the number of entries, one past the last row.
    static int FindRow(IFilePanelRun const& run, std::string const& entry)
    {
        // A copy, so that both iterators below belong to one list.
        Strings const entries = run.GetListing().m_Entries;
        auto const found = std::find(entries.begin(), entries.end(), entry);
        EXPECT_NE(entries.end(), found) << entry;
        return int(found - entries.begin());
    }

    static void DoubleClickRow(CMemorySurface& panel, IFilePanelRun const& run, std::string const& entry)
    {
        // Found once, before the first click, so both clicks land on the same point whatever the
        // first one changes.
        PixelPoint const centre = GetRowCentre(run, FindRow(run, entry));
        double const time = TakeInputTime();
        Click(panel, time, centre.m_X, centre.m_Y);
        // The second click comes 0.1 after the first on the input clock, near enough to count as a
        // double click.
        Click(panel, time + 0.1, centre.m_X, centre.m_Y);
    }

    static void ClickRow(CMemorySurface& panel, IFilePanelRun const& run, std::string const& entry)
    {
        PixelPoint const centre = GetRowCentre(run, FindRow(run, entry));
        Click(panel, TakeInputTime(), centre.m_X, centre.m_Y);
    }

    static void ClickInto(CMemorySurface& panel, PixelRect const& rect)
    {
        Click(panel, TakeInputTime(), rect.m_X + rect.m_Width / 2, rect.m_Y + rect.m_Height / 2);
    }

    // Declared before m_Environment and so destroyed after it: the folder outlasts the setting of
    // HOME that points into it.
    Vela::Testing::CTemporaryFolder m_Root;
    Vela::Testing::CScopedEnvironment m_Environment;
};
}
