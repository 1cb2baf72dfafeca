#include "Platform/Cocoa/FilePanel.h"

#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/ScrollView.h"
#include "Platform/Cocoa/TextField.h"

#include <memory>
#include <utility>

namespace Platform::Cocoa
{
namespace
{
constexpr std::int64_t kFilePanelOK = NSFileHandlingPanelOKButton;
constexpr std::int64_t kFilePanelCancel = NSFileHandlingPanelCancelButton;

// The panel's measures in pixels.
constexpr int kPanelWidth = 480;
constexpr int kMargin = 12;
constexpr int kFieldHeight = 24;
constexpr int kListTop = kMargin + kFieldHeight + 8;
constexpr int kListHeight = 240;
constexpr int kRowHeight = 20;
constexpr int kStatusHeight = 18;
constexpr int kNameLabelWidth = 52;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 24;

char const* const kUnreadableFolder = "This folder cannot be read.";
char const* const kNameWithSlash = "A name cannot contain \"/\".";
char const* const kNoName = "Type a name for the file.";

struct FilePanelClasses
{
    Class* m_SavePanel = nullptr;
    Class* m_OpenPanel = nullptr;
    FilePanelPartClasses m_Parts;
};

FilePanelClasses& GetFilePanelClasses()
{
    static FilePanelClasses s_Classes;
    return s_Classes;
}

CFilePanelState& GetState(Object* panel)
{
    return *static_cast<CFilePanelState*>(GetWindowState(panel));
}

std::string ToText(Object* string)
{
    char const* const text = Send<char const*>(string, RegisterSelector("UTF8String"));
    return text != nullptr ? text : "";
}

void SetText(Object* receiver, char const* message, std::string const& text)
{
    Object* const string = CreateString(text.c_str());
    Send<void>(receiver, RegisterSelector(message), string);
    Send<void>(string, GetSelectors().m_Release);
}

// The texts of an NSArray of NSStrings; nil gives all files.
void ReadTypes(Object* array, bool& allTypes, std::vector<std::string>& types)
{
    types.clear();
    allTypes = array == nullptr;
    std::int64_t const count = Send<std::int64_t>(array, RegisterSelector("count"));
    for (std::int64_t index = 0; index < count; ++index)
        types.push_back(ToText(Send<Object*>(array, RegisterSelector("objectAtIndex:"), index)));
}

bool IsPanelRunning(Object* panel)
{
    return GetState(panel).m_Run != nullptr && IsWindowInModalRun(panel);
}

// Ends the run with the answer; the path becomes the panel's filename on OK.
void EndRun(Object* panel, std::int64_t answer, std::string const& path)
{
    if (!IsPanelRunning(panel))
        return;
    CFilePanelState& state = GetState(panel);
    if (answer == kFilePanelOK)
    {
        Send<void>(state.m_Filename, GetSelectors().m_Release);
        state.m_Filename = CreateString(path.c_str());
    }
    Send<void>(GetApplication(), RegisterSelector("endSheet:returnCode:"), panel, answer);
}

void ConfirmSave(Object* panel);

void Redisplay(CFilePanelState const& state)
{
    Send<void>(state.m_ContentView, RegisterSelector("setNeedsDisplay:"), kYes);
    Send<void>(state.m_List, RegisterSelector("setNeedsDisplay:"), kYes);
}

void SetStatus(Object* panel, std::string status)
{
    CFilePanelState& state = GetState(panel);
    state.m_Status.SetText(std::move(status));
    Send<void>(state.m_ContentView, RegisterSelector("setNeedsDisplay:"), kYes);
}

// Shows the folder: its entries, no selection, the list at its top, the path in the field.
void OpenFolder(Object* panel, std::string const& folder)
{
    CFilePanelState& state = GetState(panel);
    state.m_Folder = folder;
    std::vector<FilePanelEntry> listed;
    bool const filesShown = state.m_Save || state.m_CanChooseFiles;
    bool const readable = ListFolder(folder, filesShown, state.m_Content.m_AllTypes, state.m_Content.m_Types, listed);
    state.m_Entries.clear();
    if (folder != "/")
        state.m_Entries.push_back({"..", true});
    state.m_Entries.insert(state.m_Entries.end(), listed.begin(), listed.end());
    state.m_Selected = -1;
    state.m_Status.SetText(readable ? "" : kUnreadableFolder);
    SetText(state.m_FolderField, "setStringValue:", folder);
    ResizeFileList(panel);
    Send<void>(Send<Object*>(state.m_ScrollView, GetSelectors().m_ContentView), RegisterSelector("scrollToPoint:"),
               Point{});
    Redisplay(state);
}

std::string GetTypedPath(CFilePanelState const& state)
{
    return ToText(Send<Object*>(state.m_FolderField, RegisterSelector("stringValue")));
}

// Whether the folder field holds a path that leads elsewhere than the folder shown.
bool IsOtherPathTyped(CFilePanelState const& state)
{
    return ResolveFolderPath(GetTypedPath(state), state.m_Folder) != state.m_Folder;
}

// Return in the folder field, or OK with another path typed there: a typed folder opens; a file
// that the panel lists (or would list, but for a leading ".") is chosen as its row is, from its
// folder; a save panel asks before it replaces it.
void EnterTypedPath(Object* panel)
{
    CFilePanelState& state = GetState(panel);
    std::string const typed = GetTypedPath(state);
    std::string const path = ResolveFolderPath(typed, state.m_Folder);
    if (IsFolder(path))
    {
        OpenFolder(panel, path);
        return;
    }
    bool const filesShown = state.m_Save || state.m_CanChooseFiles;
    if (!IsNonFolder(path))
    {
        SetStatus(panel, DescribeMissingPath(typed, state.m_Folder, filesShown));
        return;
    }
    std::string const name = path.substr(path.rfind('/') + 1);
    if (!filesShown || !IsFile(path) || !HasAllowedType(name, state.m_Content.m_AllTypes, state.m_Content.m_Types))
    {
        SetStatus(panel, "\"" + name + "\" cannot be chosen here.");
        return;
    }
    OpenFolder(panel, GetParentFolder(path));
    if (state.m_Save)
    {
        SetText(state.m_NameField, "setStringValue:", name);
        ConfirmSave(panel);
    }
    else
        EndRun(panel, kFilePanelOK, path);
}

// Whether the user lets the save replace the file: the alert panel's question, "Replace"
// first, in a session of its own over the panel's (the panel's run, inside a host's call, must
// not wait in a nested loop); "Replace" ends the run with the path while it goes on.
void AskToReplace(Object* panel, std::string const& name, std::string const& path)
{
    Object* const alert =
        Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSAlert")), RegisterSelector("init"));
    SetText(alert, "setMessageText:", "\"" + name + "\" already exists. Do you want to replace it?");
    SetText(alert, "setInformativeText:", "Replacing it overwrites its contents.");
    Send<void>(alert, RegisterSelector("setAlertStyle:"), NSAlertStyleWarning);
    SetText(alert, "addButtonWithTitle:", "Replace");
    SetText(alert, "addButtonWithTitle:", "Cancel");
    // Over the middle of the panel it asks about, as the framework's boxes sit over the editor.
    Send<void>(panel, RegisterSelector("addChildWindow:ordered:"), Send<Object*>(alert, RegisterSelector("window")),
               NSWindowAbove);
    Send<Object*>(panel, GetSelectors().m_Retain);
    auto const answered = [panel, path](std::int64_t answer)
    {
        GetState(panel).m_ReplaceQuestion = nullptr;
        if (answer == NSAlertFirstButtonReturn)
            EndRun(panel, kFilePanelOK, path);
        Send<void>(panel, GetSelectors().m_Release);
    };
    if (BeginAlert(alert, answered))
        GetState(panel).m_ReplaceQuestion = alert;
    else
        Send<void>(panel, GetSelectors().m_Release);
    Send<void>(alert, GetSelectors().m_Release);
}

// OK of a save panel: the typed name in the folder shown, with the first allowed type appended
// when its own is none of them; no name opens a selected folder or asks for one, a name with
// "/", a hidden, blank or too long one (RefuseSaveName) or a folder's name is refused, and so is
// any name once the folder shown went away, and an existing file is replaced only when the user
// agrees. A refusal keeps the panel and the name for the user to change.
void ConfirmSave(Object* panel)
{
    CFilePanelState& state = GetState(panel);
    std::string name = ToText(Send<Object*>(state.m_NameField, RegisterSelector("stringValue")));
    if (name.empty())
    {
        if (state.m_Selected >= 0 && state.m_Entries[std::size_t(state.m_Selected)].m_Folder)
            ActivateFileRow(panel, state.m_Selected);
        else
            SetStatus(panel, kNoName);
        return;
    }
    if (name.find('/') != std::string::npos)
    {
        SetStatus(panel, kNameWithSlash);
        return;
    }
    if (!IsFolder(state.m_Folder))
    {
        SetStatus(panel, "There is no folder \"" + state.m_Folder + "\" any more.");
        return;
    }
    FilePanelContent const& content = state.m_Content;
    std::size_t const typed = name.size();
    if (!content.m_AllTypes && !content.m_Types.empty() && !HasAllowedType(name, false, content.m_Types))
        name += "." + content.m_Types.front();
    if (std::string refusal = RefuseSaveName(state.m_Folder, name, name.size() - typed); !refusal.empty())
    {
        SetStatus(panel, std::move(refusal));
        return;
    }
    std::string const path = JoinPath(state.m_Folder, name);
    if (IsFolder(path))
    {
        // Nothing is written over a folder; the name stays for the user to change.
        SetStatus(panel, "\"" + name + "\" is a folder. Type another name.");
        return;
    }
    if (IsNonFolder(path))
    {
        if (state.m_ReplaceQuestion == nullptr)
            AskToReplace(panel, name, path);
        return;
    }
    EndRun(panel, kFilePanelOK, path);
}

Object* CreateField(Object* contentView, PixelRect const& rect)
{
    Object* const field =
        Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSTextField")), RegisterSelector("initWithFrame:"),
                      Rect{{double(rect.m_X), double(rect.m_Y)}, {double(rect.m_Width), double(rect.m_Height)}});
    Send<void>(field, RegisterSelector("setBordered:"), kYes);
    Send<void>(Send<Object*>(field, RegisterSelector("cell")), RegisterSelector("setScrollable:"), kYes);
    Send<void>(contentView, RegisterSelector("addSubview:"), field);
    Send<void>(field, GetSelectors().m_Release);
    return field;
}

Object* CreateButton(Object* panel, Object* contentView, PixelRect const& rect, char const* title, char const* action)
{
    Object* const button =
        Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSButton")), RegisterSelector("initWithFrame:"),
                      Rect{{double(rect.m_X), double(rect.m_Y)}, {double(rect.m_Width), double(rect.m_Height)}});
    SetText(button, "setTitle:", title);
    Send<void>(button, RegisterSelector("setTarget:"), panel);
    Send<void>(button, RegisterSelector("setAction:"), RegisterSelector(action));
    Send<void>(contentView, RegisterSelector("addSubview:"), button);
    Send<void>(button, GetSelectors().m_Release);
    return button;
}

Object* CreatePart(Class* partClass, Object* panel, Rect const& frame)
{
    Object* const part =
        Send<Object*>(Platform::ObjC::CreateInstance(partClass), RegisterSelector("initWithFrame:"), frame);
    Platform::ObjC::SetInstanceVariable(part, "m_Panel", panel);
    return part;
}

Rect ToRect(PixelRect const& rect)
{
    return {{double(rect.m_X), double(rect.m_Y)}, {double(rect.m_Width), double(rect.m_Height)}};
}

// A titled panel with a close box, kept when closed (its creator releases it), holding the
// folder field, the list in a scroll view, the name field of a save panel and the buttons.
Object* InitPanel(Object* self, Selector)
{
    CFilePanelState& state = GetState(self);
    state.m_Save = !IsInstanceOf(self, GetFilePanelClasses().m_OpenPanel);
    LayOutFilePanel(state.m_Save, state.m_Content);
    FilePanelContent const& layout = state.m_Content;
    Rect const frame{{}, {double(layout.m_Geometry.m_Width), double(layout.m_Geometry.m_Height)}};
    Send<Object*>(self, RegisterSelector("initWithContentRect:styleMask:backing:defer:"), frame,
                  NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, NSBackingStoreBuffered, kNo);
    Send<void>(self, RegisterSelector("setReleasedWhenClosed:"), kNo);
    SetText(self, "setTitle:", state.m_Save ? "Save" : "Open");

    FilePanelPartClasses const& parts = GetFilePanelClasses().m_Parts;
    Object* const contentView = CreatePart(parts.m_ContentView, self, frame);
    Send<void>(self, RegisterSelector("setContentView:"), contentView);
    Send<void>(contentView, GetSelectors().m_Release);

    state.m_FolderField = CreateField(contentView, layout.m_FolderField);
    // A long path keeps its start and its last folder around "…" while the field does not edit.
    Send<void>(Send<Object*>(state.m_FolderField, RegisterSelector("cell")), RegisterSelector("setLineBreakMode:"),
               NSLineBreakByTruncatingMiddle);
    Object* const scrollView = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSScrollView")),
                                             RegisterSelector("initWithFrame:"), ToRect(layout.m_List));
    Object* const clipView = CreatePart(parts.m_ClipView, self, Rect{});
    Send<void>(scrollView, RegisterSelector("setContentView:"), clipView);
    Send<void>(clipView, GetSelectors().m_Release);
    Send<void>(scrollView, RegisterSelector("setHasVerticalScroller:"), kYes);
    // The scroller shows only for a list longer than its view: otherwise the list is as wide
    // as the folder field above it.
    Send<void>(scrollView, RegisterSelector("setAutohidesScrollers:"), kYes);
    Send<void>(scrollView, RegisterSelector("setVerticalLineScroll:"), double(layout.m_RowHeight));
    state.m_List = CreatePart(parts.m_List, self, Rect{});
    Send<void>(scrollView, RegisterSelector("setDocumentView:"), state.m_List);
    Send<void>(state.m_List, GetSelectors().m_Release);
    Send<void>(contentView, RegisterSelector("addSubview:"), scrollView);
    Send<void>(scrollView, GetSelectors().m_Release);
    state.m_ScrollView = scrollView;
    if (state.m_Save)
        state.m_NameField = CreateField(contentView, layout.m_NameField);
    state.m_CancelButton = CreateButton(self, contentView, layout.m_CancelButton, "Cancel", "velaCancelFilePanel:");
    state.m_OKButton = CreateButton(self, contentView, layout.m_OKButton, "OK", "velaConfirmFilePanel:");
    Send<void>(self, RegisterSelector("setDefaultButtonCell:"),
               Send<Object*>(state.m_OKButton, RegisterSelector("cell")));
    Send<void>(self, RegisterSelector("setAutorecalculatesKeyViewLoop:"), kYes);
    return self;
}

void DeallocPanel(Object* self, Selector selector)
{
    // The parts may outlive the panel when somebody else holds them: they forget it.
    CFilePanelState const& state = GetState(self);
    for (Object* part :
         {state.m_ContentView, state.m_List, Send<Object*>(state.m_ScrollView, GetSelectors().m_ContentView)})
    {
        if (part != nullptr)
            Platform::ObjC::SetInstanceVariable(part, "m_Panel", nullptr);
    }
    Platform::ObjC::SendSuper<void>(self, GetAppKitClasses().m_Window, selector);
}

void SetTreatsFilePackagesAsDirectories(Object* self, Selector, Bool flag)
{
    GetState(self).m_TreatsFilePackagesAsDirectories = flag != kNo;
}

Bool GetTreatsFilePackagesAsDirectories(Object* self, Selector)
{
    return GetState(self).m_TreatsFilePackagesAsDirectories ? kYes : kNo;
}

void SetCanChooseDirectories(Object* self, Selector, Bool flag)
{
    GetState(self).m_CanChooseDirectories = flag != kNo;
}

Bool GetCanChooseDirectories(Object* self, Selector)
{
    return GetState(self).m_CanChooseDirectories ? kYes : kNo;
}

void SetCanChooseFiles(Object* self, Selector, Bool flag)
{
    GetState(self).m_CanChooseFiles = flag != kNo;
}

Bool GetCanChooseFiles(Object* self, Selector)
{
    return GetState(self).m_CanChooseFiles ? kYes : kNo;
}

void SetAllowedFileTypes(Object* self, Selector, Object* types)
{
    CFilePanelState& state = GetState(self);
    ReadTypes(types, state.m_AllTypes, state.m_AllowedTypes);
}

Object* GetFilename(Object* self, Selector)
{
    return GetState(self).m_Filename;
}

}

// The run of a panel, as the window system sees it.
class CFilePanelRun final : public IFilePanelRun
{
public:
    explicit CFilePanelRun(Object* panel)
        : m_Panel(panel)
    {
    }

    FilePanelContent const& GetContent() const override { return GetState(m_Panel).m_Content; }
    FilePanelListing GetListing() const override
    {
        CFilePanelState const& state = GetState(m_Panel);
        FilePanelListing listing;
        listing.m_Folder = state.m_Folder;
        for (FilePanelEntry const& entry : state.m_Entries)
            listing.m_Entries.push_back(entry.m_Folder && entry.m_Name != ".." ? entry.m_Name + "/" : entry.m_Name);
        listing.m_Selected = state.m_Selected;
        listing.m_Status = state.m_Status.GetText();
        listing.m_Name = ToText(Send<Object*>(state.m_NameField, RegisterSelector("stringValue")));
        return listing;
    }
    IRootSurface* GetSurface() const override { return GetRootSurface(GetState(m_Panel).m_ContentView); }
    bool IsRunning() const override { return GetState(m_Panel).m_Run == this && IsPanelRunning(m_Panel); }
    void Choose(std::string const& path) override
    {
        if (IsRunning())
            EndRun(m_Panel, kFilePanelOK, path);
    }
    void Cancel() override
    {
        if (IsRunning())
            EndRun(m_Panel, kFilePanelCancel, "");
    }

    // Whether the window system was told that the run began.
    bool m_Begun = false;
    // BeginFilePanel's: tells the window system at the first pass; gone with the run, so that
    // nothing holds the panel once it ended. The run itself, for that pass.
    RunLoopTimer* m_BeganTimer = nullptr;
    std::weak_ptr<CFilePanelRun> m_Self;

    Object* GetPanel() const { return m_Panel; }

private:
    Object* m_Panel;
};

namespace
{
// Runs inside the modal run's first pass, queued as the run began.
void TellRunBegan(Object* self, Selector)
{
    CFilePanelState const& state = GetState(self);
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (state.m_Run == nullptr || state.m_Run->m_Begun || windowSystem == nullptr)
        return;
    state.m_Run->m_Begun = true;
    windowSystem->BeginFilePanel(*state.m_Run);
}

void TellFilePanelRunBegan(RunLoopTimer*, void* info)
{
    // The window system may answer the panel inside the call, which ends the run and lets go
    // of the run and the panel: both stay until the call returned.
    std::shared_ptr<CFilePanelRun> const keep = static_cast<CFilePanelRun*>(info)->m_Self.lock();
    CRetainScope const keepPanel(keep->GetPanel());
    TellRunBegan(keep->GetPanel(), nullptr);
}

// The panel shows the folder and the file (either nil) with the types, over the editor.
void PreparePanel(Object* self, Object* directory, Object* file, Object* types, bool typesGiven)
{
    CFilePanelState& state = GetState(self);
    FilePanelContent& content = state.m_Content;
    content.m_Save = state.m_Save;
    content.m_Title = ToText(Send<Object*>(self, RegisterSelector("title")));
    content.m_Directory = ToText(directory);
    content.m_FileName = ToText(file);
    if (typesGiven)
        ReadTypes(types, content.m_AllTypes, content.m_Types);
    else
    {
        content.m_AllTypes = state.m_AllTypes;
        content.m_Types = state.m_AllowedTypes;
    }
    content.m_CanChooseFiles = state.m_CanChooseFiles;
    content.m_CanChooseDirectories = state.m_CanChooseDirectories;
    content.m_TreatsFilePackagesAsDirectories = state.m_TreatsFilePackagesAsDirectories;

    OpenFolder(self, ChooseStartFolder(content.m_Directory, content.m_FileName));
    std::string const name = content.m_FileName.substr(content.m_FileName.rfind('/') + 1);
    if (state.m_Save)
    {
        SetText(state.m_NameField, "setStringValue:", name);
        Send<void>(state.m_NameField, RegisterSelector("selectText:"), static_cast<Object*>(nullptr));
    }
    else
    {
        for (std::size_t index = 0; index < state.m_Entries.size() && !name.empty(); ++index)
        {
            if (!state.m_Entries[index].m_Folder && state.m_Entries[index].m_Name == name)
                SelectFileRow(self, int(index));
        }
        Send<Bool>(self, GetSelectors().m_MakeFirstResponder, state.m_List);
    }
    PlaceOverEditor(self);
    content.m_Geometry = GetWindowScreenGeometry(self);
}

// The run over: the panel hidden, the window system told; answers OK or Cancel.
std::int64_t EndPanelRun(Object* self, CFilePanelRun& run, std::int64_t answer)
{
    CFilePanelState& state = GetState(self);
    if (run.m_BeganTimer != nullptr)
    {
        RemoveTimer(GetCurrentRunLoop(), run.m_BeganTimer, kCFRunLoopCommonModes);
        ReleaseTimer(run.m_BeganTimer);
    }
    state.m_Run = nullptr;
    // A question still open goes with the panel, unanswered.
    if (Object* const question = state.m_ReplaceQuestion)
        EndModalSession(Send<Object*>(question, RegisterSelector("window")), -1);
    Send<void>(self, RegisterSelector("orderOut:"), static_cast<Object*>(nullptr));
    if (answer != kFilePanelOK)
        answer = kFilePanelCancel;
    if (run.m_Begun)
    {
        if (IWindowSystem* const windowSystem = GetUsableWindowSystem())
            windowSystem->EndFilePanel(run, answer, answer == kFilePanelOK ? ToText(state.m_Filename) : "");
    }
    return answer;
}

// One modal run over the folder and the file (either nil) with the types. Without a window
// system usable here (no display, another thread than the GUI thread) no one could answer:
// it answers Cancel at once.
std::int64_t RunPanel(Object* self, Object* directory, Object* file, Object* types, bool typesGiven)
{
    CFilePanelState& state = GetState(self);
    if (GetUsableWindowSystem() == nullptr || state.m_Run != nullptr)
        return kFilePanelCancel;
    CRetainScope const keep(self);
    PreparePanel(self, directory, file, types, typesGiven);
    CFilePanelRun run(self);
    state.m_Run = &run;
    PerformSelectorOnThread(self, RegisterSelector("velaFilePanelRunBegan"), GetCurrentThread(), nullptr, false);
    std::int64_t const answer = Send<std::int64_t>(GetApplication(), RegisterSelector("runModalForWindow:"), self);
    return EndPanelRun(self, run, answer);
}

std::int64_t RunOpenPanel(Object* self, Selector, Object* directory, Object* file, Object* types)
{
    return RunPanel(self, directory, file, types, true);
}

std::int64_t RunSavePanel(Object* self, Selector, Object* directory, Object* file)
{
    return RunPanel(self, directory, file, nullptr, false);
}

// The OK button: a path typed into the folder field, and not entered yet, goes first.
void ConfirmAction(Object* self, Selector, Object*)
{
    if (IsOtherPathTyped(GetState(self)))
        EnterTypedPath(self);
    else
        ConfirmFilePanel(self);
}

void CancelAction(Object* self, Selector, Object*)
{
    EndRun(self, kFilePanelCancel, "");
}

// The window manager's close box cancels.
void PanelPerformClose(Object* self, Selector, Object*)
{
    EndRun(self, kFilePanelCancel, "");
}

// What reaches the panel at the end of the responder chain: Return enters the path typed in
// the folder field, or confirms; Escape cancels; the rest (Tab) as in any window.
void PanelKeyDown(Object* self, Selector selector, Object* event)
{
    std::string const characters = ToText(Send<Object*>(event, RegisterSelector("characters")));
    CFilePanelState const& state = GetState(self);
    if (characters == "\r" || characters == "\x03")
    {
        if (Send<Object*>(self, GetSelectors().m_FirstResponder) == state.m_FolderField)
            EnterTypedPath(self);
        else
            ConfirmFilePanel(self);
        return;
    }
    if (characters == "\x1B")
    {
        EndRun(self, kFilePanelCancel, "");
        return;
    }
    Platform::ObjC::SendSuper<void>(self, GetAppKitClasses().m_Window, selector, event);
}

std::unique_ptr<Platform::ObjC::IObjectState> MakePanelState()
{
    return std::make_unique<CFilePanelState>();
}
}

CFilePanelState::~CFilePanelState()
{
    Send<void>(m_Filename, GetSelectors().m_Release);
}

CFilePanelState* FindFilePanelState(Object* panelOrPart)
{
    Object* const panel =
        IsInstanceOf(panelOrPart, GetFilePanelClasses().m_SavePanel) ? panelOrPart : FindFilePanel(panelOrPart);
    return panel != nullptr ? &GetState(panel) : nullptr;
}

Object* FindFilePanel(Object* part)
{
    void* panel = nullptr;
    Platform::ObjC::GetInstanceVariable(part, "m_Panel", panel);
    return static_cast<Object*>(panel);
}

void LayOutFilePanel(bool save, FilePanelContent& content)
{
    int const width = kPanelWidth - 2 * kMargin;
    content.m_FolderField = {kMargin, kMargin, width, kFieldHeight};
    content.m_List = {kMargin, kListTop, width, kListHeight};
    content.m_RowHeight = kRowHeight;
    int const statusTop = kListTop + kListHeight + 4;
    int bottom = statusTop + kStatusHeight + 6;
    content.m_NameField = {};
    if (save)
    {
        content.m_NameField = {kMargin + kNameLabelWidth, bottom, width - kNameLabelWidth, kFieldHeight};
        bottom += kFieldHeight + 12;
    }
    content.m_OKButton = {kPanelWidth - kMargin - kButtonWidth, bottom, kButtonWidth, kButtonHeight};
    content.m_CancelButton = {content.m_OKButton.m_X - 12 - kButtonWidth, bottom, kButtonWidth, kButtonHeight};
    content.m_Geometry = {0, 0, kPanelWidth, bottom + kButtonHeight + kMargin};
}

void SelectFileRow(Object* panel, int row)
{
    CFilePanelState& state = GetState(panel);
    if (row < -1 || row >= int(state.m_Entries.size()))
        return;
    state.m_Selected = row;
    // Choosing a file of a save panel's list names it.
    if (state.m_Save && row >= 0 && !state.m_Entries[std::size_t(row)].m_Folder)
        SetText(state.m_NameField, "setStringValue:", state.m_Entries[std::size_t(row)].m_Name);
    ShowSelectedRow(panel);
    Redisplay(state);
}

void ActivateFileRow(Object* panel, int row)
{
    CFilePanelState& state = GetState(panel);
    if (row < 0 || row >= int(state.m_Entries.size()))
        return;
    FilePanelEntry const entry = state.m_Entries[std::size_t(row)];
    if (entry.m_Name == "..")
        OpenFolder(panel, GetParentFolder(state.m_Folder));
    else if (entry.m_Folder)
        OpenFolder(panel, JoinPath(state.m_Folder, entry.m_Name));
    else if (state.m_Save)
    {
        SetText(state.m_NameField, "setStringValue:", entry.m_Name);
        ConfirmSave(panel);
    }
    else
        EndRun(panel, kFilePanelOK, JoinPath(state.m_Folder, entry.m_Name));
}

// OK of an open panel: a selected file is the answer, and so is a selected folder (else the
// folder shown) when folders may be chosen; otherwise a selected folder opens.
void ConfirmFilePanel(Object* panel)
{
    CFilePanelState& state = GetState(panel);
    if (state.m_Save)
    {
        ConfirmSave(panel);
        return;
    }
    if (state.m_Selected < 0)
    {
        if (state.m_CanChooseDirectories)
            EndRun(panel, kFilePanelOK, state.m_Folder);
        return;
    }
    FilePanelEntry const& entry = state.m_Entries[std::size_t(state.m_Selected)];
    if (entry.m_Folder && entry.m_Name != ".." && state.m_CanChooseDirectories)
        EndRun(panel, kFilePanelOK, JoinPath(state.m_Folder, entry.m_Name));
    else
        ActivateFileRow(panel, state.m_Selected);
}

void BuildFilePanelClasses(AppKitClasses const& classes)
{
    FilePanelClasses& built = GetFilePanelClasses();
    built.m_Parts = BuildFilePanelPartClasses(classes);

    Class* const save = Platform::ObjC::AllocateClass(classes.m_Window, "NSSavePanel");
    Platform::ObjC::SetInstanceStateMaker(save, MakePanelState);
    Platform::ObjC::AddTypedMethods(save, {{"init", InitPanel},
                                           {"dealloc", DeallocPanel},
                                           {"setTreatsFilePackagesAsDirectories:", SetTreatsFilePackagesAsDirectories},
                                           {"treatsFilePackagesAsDirectories", GetTreatsFilePackagesAsDirectories},
                                           {"setAllowedFileTypes:", SetAllowedFileTypes},
                                           {"runModalForDirectory:file:", RunSavePanel},
                                           {"filename", GetFilename},
                                           {"performClose:", PanelPerformClose},
                                           {"keyDown:", PanelKeyDown},
                                           {"velaConfirmFilePanel:", ConfirmAction},
                                           {"velaCancelFilePanel:", CancelAction},
                                           {"velaFilePanelRunBegan", TellRunBegan}});
    Platform::ObjC::RegisterClass(save);
    built.m_SavePanel = save;

    Class* const open = Platform::ObjC::AllocateClass(save, "NSOpenPanel");
    Platform::ObjC::AddTypedMethods(open, {{"setCanChooseDirectories:", SetCanChooseDirectories},
                                           {"canChooseDirectories", GetCanChooseDirectories},
                                           {"setCanChooseFiles:", SetCanChooseFiles},
                                           {"canChooseFiles", GetCanChooseFiles},
                                           {"runModalForDirectory:file:types:", RunOpenPanel}});
    Platform::ObjC::RegisterClass(open);
    built.m_OpenPanel = open;
}

bool BeginFilePanel(Object* panel, Object* directory, Object* file, Object* types, ModalCompletion completion)
{
    if (panel == nullptr || !completion)
        return false;
    CFilePanelState& state = GetState(panel);
    if (GetUsableWindowSystem() == nullptr || state.m_Run != nullptr)
        return false;
    Send<Object*>(panel, GetSelectors().m_Retain);
    PreparePanel(panel, directory, file, types, !state.m_Save);
    auto run = std::make_shared<CFilePanelRun>(panel);
    CFilePanelRun* const running = run.get();
    auto const ended = [panel, run, completion = std::move(completion)](std::int64_t answer)
    {
        completion(EndPanelRun(panel, *run, answer));
        Send<void>(panel, GetSelectors().m_Release);
    };
    if (!BeginModalSession(panel, nullptr, ended))
    {
        Send<void>(panel, GetSelectors().m_Release);
        return false;
    }
    state.m_Run = running;
    running->m_Self = run;
    running->m_BeganTimer = CreateTimer(GetAbsoluteTime(), 0.0, TellFilePanelRunBegan, running);
    AddTimer(GetCurrentRunLoop(), running->m_BeganTimer, kCFRunLoopCommonModes);
    return true;
}
}
