#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/FilePanelFolder.h"

#include <cstdint>
#include <string>
#include <vector>

// What the file panels' files share: the panel's state and its parts' classes. Internal to this
// module; FilePanel.cpp runs the panel, FilePanelViews.cpp draws its list and texts.
namespace Platform::Cocoa
{
class CFilePanelRun;

// The look: the panel's grey, the selected row's colour while the list takes the keys (white
// text on the accent colour of Button.h) and while it does not, and the status line's text.
inline constexpr std::uint32_t kFilePanelBackgroundColour = 0xECECEC;
inline constexpr std::uint32_t kFileListBackgroundColour = 0xFFFFFF;
inline constexpr std::uint32_t kFileListInactiveSelectionColour = 0xD1D1D1;
inline constexpr std::uint32_t kFilePanelStatusColour = 0x8A1C1C;

// The status line's text, and the same shortened in its middle to the width it was last drawn
// at: shortening measures the text, so it is done once per change of the text or the width, not
// at each drawing (a caret's blink in a field of the panel draws the panel again).
// Thread: GUI.
class CFilePanelStatus
{
public:
    std::string const& GetText() const { return m_Text; }
    void SetText(std::string text);
    // The text as it fits the width in the user interface font.
    std::string const& GetShown(double width);

private:
    std::string m_Text;
    std::string m_Shown;
    // The width that m_Shown fits; negative while there is none.
    double m_ShownWidth = -1.0;
};

// An NSSavePanel's (and an NSOpenPanel's) state: what the caller set, what the panel shows and
// its parts (owned by the content view, not retained here).
class CFilePanelState : public CWindowState
{
public:
    ~CFilePanelState() override;

    bool m_Save = true;
    bool m_TreatsFilePackagesAsDirectories = false;
    bool m_CanChooseFiles = true;
    bool m_CanChooseDirectories = false;
    // setAllowedFileTypes: (the save panel's types; an open run's are its argument).
    bool m_AllTypes = true;
    std::vector<std::string> m_AllowedTypes;
    // The answer of the last run that chose: an NSString, retained; nil before.
    Object* m_Filename = nullptr;
    // The NSAlert asking whether a save replaces a file, while it is open (held by its run).
    Object* m_ReplaceQuestion = nullptr;

    // The run: what it shows.
    FilePanelContent m_Content;
    std::string m_Folder;
    // ".." first (except at "/"), then the folder's listed entries.
    std::vector<FilePanelEntry> m_Entries;
    int m_Selected = -1;
    CFilePanelStatus m_Status;
    CFilePanelRun* m_Run = nullptr;

    Object* m_FolderField = nullptr;
    Object* m_ScrollView = nullptr;
    Object* m_List = nullptr;
    Object* m_NameField = nullptr;
    Object* m_OKButton = nullptr;
    Object* m_CancelButton = nullptr;
};

// The state of the file panel behind a panel, its content view or its list; null for anything
// else and once the panel is gone.
// Thread: GUI.
CFilePanelState* FindFilePanelState(Object* panelOrPart);
// The panel that a content view or list belongs to; nil once it is gone.
// Thread: GUI.
Object* FindFilePanel(Object* part);

// The parts' classes: the content view (flipped, draws the background, the status line and the
// name label), the list (the document of a scroll view with a flipped clip view) and that clip
// view. Each part points to its panel through an "m_Panel" variable.
struct FilePanelPartClasses
{
    Class* m_ContentView = nullptr;
    Class* m_List = nullptr;
    Class* m_ClipView = nullptr;
};

// Builds the parts' classes over the AppKit classes.
// Thread: any, while the AppKit classes are built.
FilePanelPartClasses BuildFilePanelPartClasses(AppKitClasses const& classes);

// Where the panel's parts go: FilePanelContent's rectangles for an open or a save panel.
// Thread: any.
void LayOutFilePanel(bool save, FilePanelContent& content);

// The list's size for its entries: the clip view's width, the rows' height or the clip view's.
// Thread: GUI.
void ResizeFileList(Object* panel);
// Scrolls the list so that the selected row shows.
// Thread: GUI.
void ShowSelectedRow(Object* panel);

// What the list's input does to the panel: a row selected, a row activated (a double click:
// a folder opens, a file is chosen), and the panel's own OK.
// Thread: GUI.
void SelectFileRow(Object* panel, int row);
void ActivateFileRow(Object* panel, int row);
void ConfirmFilePanel(Object* panel);
}
