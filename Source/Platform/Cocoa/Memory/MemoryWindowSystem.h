#pragma once

#include "Platform/Cocoa/Memory/MemoryMenuScript.h"
#include "Platform/Cocoa/WindowSystem.h"
#include "Platform/ObjC/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The in-memory window system: no display, a screen of the size a test chooses, surfaces whose
// rasters tests read, and foreign host windows that tests make and embed views into, so that
// the editor's road runs without a display. Linked by tests only.
namespace Platform::Cocoa
{
// A surface's raster as last blitted, its place and whether it is shown.
class CMemorySurface : public IRootSurface
{
public:
    // Registers itself in the list until it is destroyed; a top-level surface keeps its place
    // in the stacking order (bottom to top) while it is shown.
    CMemorySurface(std::vector<CMemorySurface*>& list, PixelRect const& geometry,
                   std::vector<CMemorySurface*>* stack = nullptr);
    ~CMemorySurface() override;
    CMemorySurface(CMemorySurface const&) = delete;
    CMemorySurface& operator=(CMemorySurface const&) = delete;

    void SetGeometry(PixelRect const& geometry) override;
    void SetVisible(bool visible) override;
    void Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
              int count) override;
    void SetInputListener(InputListener listener) override;
    void RequestKeyboardFocus() override;
    void SetExposeListener(ExposeListener listener) override { m_ExposeListener = std::move(listener); }
    void SetTopLevelStyle(TopLevelStyle const& style) override { m_Style = style; }
    void SetCloseListener(CloseListener listener) override { m_CloseListener = std::move(listener); }
    void SetGeometryListener(GeometryListener listener) override { m_GeometryListener = std::move(listener); }
    bool GrabInput() override;
    void ReleaseInput() override { m_Grabbed = false; }

    // Hands the record to the input listener, as the window system would; the surface may be
    // gone when it returns.
    void Deliver(InputRecord const& record);
    // How often the keyboard focus was asked for; the test then delivers FocusIn or not.
    int GetFocusRequestCount() const { return m_FocusRequests; }
    // Tells the root that the window system lost that area, as a covering window would.
    void Expose(PixelRect const& area);
    // Asks to close the surface, as a window manager's close box would; the surface may be
    // gone when it returns.
    void RequestClose();
    // Moves or resizes the surface as its window manager or the user would, and tells the
    // geometry listener; the surface may be gone when it returns.
    void MoveOrResize(PixelRect const& geometry);
    TopLevelStyle const& GetTopLevelStyle() const { return m_Style; }
    bool IsGrabbed() const override { return m_Grabbed; }
    // A made-up id, unique among the surfaces of the process, that tests compare with what a
    // hosted editor was handed.
    std::uintptr_t GetWindowSystemId() override { return m_Id; }
    // Whether GrabInput answers false, as with another program's grab.
    void SetGrabRefused(bool refused) { m_GrabRefused = refused; }
    PixelRect GetGeometry() const { return m_Geometry; }
    bool IsVisible() const { return m_Visible; }
    int GetBlitCount() const { return m_Blits; }
    // The premultiplied pixel (alpha, red, green, blue from the top byte down) of the raster;
    // 0 outside it and where nothing was blitted.
    std::uint32_t GetPixel(int x, int y) const;

private:
    std::vector<CMemorySurface*>& m_List;
    std::vector<CMemorySurface*>* m_Stack;
    std::uintptr_t m_Id;
    PixelRect m_Geometry;
    bool m_Visible = false;
    int m_Blits = 0;
    int m_FocusRequests = 0;
    InputListener m_InputListener;
    ExposeListener m_ExposeListener;
    CloseListener m_CloseListener;
    GeometryListener m_GeometryListener;
    TopLevelStyle m_Style;
    bool m_Grabbed = false;
    bool m_GrabRefused = false;
    int m_RasterWidth = 0;
    int m_RasterHeight = 0;
    std::vector<std::uint32_t> m_Raster;
};

// A window of another program, made by a test: it has a handle for CreateEmbeddingWindow, a
// geometry the test changes, and the child surfaces of the views embedded into it.
class CMemoryHostWindow
{
public:
    explicit CMemoryHostWindow(PixelRect const& geometry);
    CMemoryHostWindow(CMemoryHostWindow const&) = delete;
    CMemoryHostWindow& operator=(CMemoryHostWindow const&) = delete;

    std::uintptr_t GetHandle() const;
    PixelRect GetGeometry() const { return m_Geometry; }
    // Moves or resizes the window as its program would, and tells the embedding window.
    void SetGeometry(PixelRect const& geometry);
    // Back to front, in the order they were made.
    std::vector<CMemorySurface*> const& GetChildren() const { return m_Children; }

private:
    friend class CMemoryHostLink;

    PixelRect m_Geometry;
    IHostSurface::ResizeListener m_Listener;
    std::vector<CMemorySurface*> m_Children;
};

// One step of the script that answers alerts in place of a user.
struct AlertScriptEntry
{
    enum class Kind
    {
        // Presses the button of m_Button, as a click on it would.
        PressButton,
        // Asks to close the panel, as the window manager's close box would.
        Close,
        // Steps the alert clock (ReadAlertClock) through passes of the modal run for up to
        // m_Seconds, until the alert ends by itself.
        Wait,
        // Runs m_Action with the panel's surface, into which a test delivers input.
        Act,
    };

    Kind m_Kind = Kind::PressButton;
    int m_Button = 0;
    double m_Seconds = 0.0;
    std::function<void(CMemorySurface& panel, AlertContent const& content)> m_Action;
};

AlertScriptEntry PressAlertButton(int index);
AlertScriptEntry CloseAlert();
AlertScriptEntry WaitInAlert(double seconds);
AlertScriptEntry ActInAlert(std::function<void(CMemorySurface& panel, AlertContent const& content)> action);

// What an alert showed and how it ended.
struct AlertRecord
{
    AlertContent m_Content;
    // The panel's window title as the run began.
    std::string m_WindowTitle;
    // runModal's answer once the run ended.
    std::int64_t m_Answer = 0;
    bool m_Ended = false;
    // No script entry was left: the first button answered it.
    bool m_Unscripted = false;
    // Seconds on the run loop's clock from the run's start to its end.
    double m_Duration = 0.0;
};

// One step of the script that answers file panels in place of a user.
struct FilePanelScriptEntry
{
    enum class Kind
    {
        // Ends the run with OK and m_Path as the panel's filename, as is.
        Choose,
        // Ends the run with Cancel.
        Cancel,
        // Asks to close the panel, as the window manager's close box would.
        Close,
        // Runs m_Action with the panel's surface, into which a test delivers input, and the run.
        Act,
    };

    Kind m_Kind = Kind::Cancel;
    std::string m_Path;
    std::function<void(CMemorySurface& panel, IFilePanelRun& run)> m_Action;
};

FilePanelScriptEntry ChooseInFilePanel(std::string path);
FilePanelScriptEntry CancelFilePanel();
FilePanelScriptEntry CloseFilePanel();
FilePanelScriptEntry ActInFilePanel(std::function<void(CMemorySurface& panel, IFilePanelRun& run)> action);

// What a file panel was asked for, what it showed first and how it ended.
struct FilePanelRecord
{
    FilePanelContent m_Content;
    FilePanelListing m_Start;
    // The run's answer (1 OK, 0 Cancel) and the chosen path once it ended.
    std::int64_t m_Answer = 0;
    std::string m_Filename;
    bool m_Ended = false;
    // No script entry was left: it was cancelled.
    bool m_Unscripted = false;
};

// The process-local clipboard of the in-memory window system. Tests play another program with
// TakeForOtherProgram and read what this image offers with GetOwnedContents.
class CMemoryClipboard : public ISystemClipboard
{
public:
    bool Own(ClipboardContents contents) override;
    ClipboardContents* GetOwnedContents() override { return m_Owned ? &*m_Owned : nullptr; }
    std::vector<std::string> ReadForeignTypes() override;
    bool ReadForeignData(std::string const& type, std::vector<unsigned char>& data) override;
    // Answers at once.
    void RequestForeignText(std::size_t maxBytes, TextReceiver receive) override;

    // Another program takes the clipboard with these contents (none: an empty clipboard), as
    // a copy there would: this image's contents are dropped.
    void TakeForOtherProgram(ClipboardContents contents);

private:
    std::optional<ClipboardContents> m_Owned;
    ClipboardContents m_Foreign;
};

// Bound to the thread that makes it, which is then the GUI thread.
class CMemoryWindowSystem : public IWindowSystem
{
public:
    CMemoryWindowSystem(int screenWidth, int screenHeight);

    void SetScreenSize(int width, int height);
    // A host window that lives as long as the window system.
    CMemoryHostWindow& CreateHostWindow(PixelRect const& geometry);
    // The live top-level surfaces, in the order they were made.
    std::vector<CMemorySurface*> const& GetTopLevelSurfaces() const { return m_TopLevelSurfaces; }
    // The shown top-level surfaces from the bottom to the top.
    std::vector<CMemorySurface*> const& GetStackingOrder() const { return m_Stack; }
    int GetCursorShowCount() const { return m_CursorShows; }
    // The cursor last set, the arrow before any.
    CursorShape GetCursor() const { return m_Cursor; }
    // Moves the pointer as the user would; input records are delivered apart (Deliver).
    void SetPointerPosition(PixelPoint const& position) { m_PointerPosition = position; }
    // Whether the surfaces made from now on refuse their grabs, as under another program's.
    void SetGrabsRefused(bool refused) { m_GrabsRefused = refused; }
    // The answers to pop-up menus and their records.
    CMemoryMenuScript& GetMenus() { return m_Menus; }

    // Adds entries to the end of the script that answers alerts. A running alert takes entries
    // in turn until it ends; one that finds none left is answered at once by its first button
    // and recorded as unscripted, so that no alert blocks a test.
    void ScriptAlerts(std::vector<AlertScriptEntry> entries);
    // Every alert that began since the last reset, in the order they began.
    std::vector<AlertRecord> const& GetAlerts() const { return m_Alerts; }
    // Forgets the records and what is left of the script.
    void ResetAlerts();
    // Adds entries to the end of the script that answers file panels. A running panel takes
    // entries in turn until it ends; one that finds none left is cancelled at once and recorded
    // as unscripted, so that no panel blocks a test.
    void ScriptFilePanels(std::vector<FilePanelScriptEntry> entries);
    // Every file panel that began since the last reset, in the order they began.
    std::vector<FilePanelRecord> const& GetFilePanels() const { return m_FilePanels; }
    // Forgets the records and what is left of the script.
    void ResetFilePanels();
    // The clock that scripted waits step: a test that waits in alerts gives it to the run
    // loops (SetTickSource). Nanoseconds; it only moves forward.
    // Thread: any.
    static std::uint64_t ReadAlertClock();

    bool IsUsableFromCurrentThread() const override;
    bool IsBoundToCurrentThread() const override { return IsUsableFromCurrentThread(); }
    int GetScreenWidth() const override { return m_ScreenWidth; }
    int GetScreenHeight() const override { return m_ScreenHeight; }
    void ShowCursor() override;
    void SetCursor(CursorShape shape) override;
    PixelPoint GetPointerPosition() const override { return m_PointerPosition; }
    std::unique_ptr<IRootSurface> CreateTopLevelSurface(PixelRect const& geometry) override;
    IMenuScript* GetMenuScript() override { return m_Menus.IsInputDriven() ? nullptr : &m_Menus; }
    std::unique_ptr<IHostSurface> OpenHostSurface(std::uintptr_t handle) override;
    void BeginAlert(IAlertRun& run) override;
    void EndAlert(IAlertRun const& run, std::int64_t answer) override;
    void BeginFilePanel(IFilePanelRun& run) override;
    void EndFilePanel(IFilePanelRun const& run, std::int64_t answer, std::string const& path) override;
    ISystemClipboard* GetClipboard() override { return &m_Clipboard; }
    CMemoryClipboard& GetMemoryClipboard() { return m_Clipboard; }

private:
    // A begun alert that has not ended: its run and its record.
    struct OpenAlert
    {
        IAlertRun const* m_Run = nullptr;
        std::size_t m_Record = 0;
        double m_Start = 0.0;
    };

    void Perform(AlertScriptEntry const& entry, IAlertRun& run);
    // Whether the alert began and has not ended (EndAlert).
    bool IsAlertOpen(IAlertRun const& run) const;
    static void Perform(FilePanelScriptEntry const& entry, IFilePanelRun& run);

    std::thread::id const m_Thread;
    std::vector<AlertScriptEntry> m_AlertScript;
    std::vector<AlertRecord> m_Alerts;
    std::vector<OpenAlert> m_OpenAlerts;
    std::vector<FilePanelScriptEntry> m_FilePanelScript;
    std::vector<FilePanelRecord> m_FilePanels;
    // The begun panels that have not ended, and their records.
    std::vector<std::pair<IFilePanelRun const*, std::size_t>> m_OpenFilePanels;
    int m_ScreenWidth;
    int m_ScreenHeight;
    int m_CursorShows = 0;
    CursorShape m_Cursor = CursorShape::Arrow;
    PixelPoint m_PointerPosition;
    std::vector<CMemorySurface*> m_TopLevelSurfaces;
    std::vector<CMemorySurface*> m_Stack;
    std::vector<std::unique_ptr<CMemoryHostWindow>> m_HostWindows;
    CMemoryMenuScript m_Menus;
    bool m_GrabsRefused = false;
    CMemoryClipboard m_Clipboard;
};

// What a top-level window of the AppKit stand-in is, as a test reads it back.
struct MemoryWindowRecord
{
    // Not retained.
    Platform::ObjC::Object* m_Window = nullptr;
    std::string m_ClassName;
    std::int64_t m_StyleMask = 0;
    // What its window manager was told: type, title, modal state, close box, above the others,
    // opacity.
    TopLevelStyle m_Style;
    std::int64_t m_Level = 0;
    // The standardWindowButton: kinds that were hidden, ascending.
    std::vector<std::int64_t> m_HiddenButtons;
    // On the screen, in pixels from the first screen's top left.
    PixelRect m_Frame;
    bool m_Visible = false;
    bool m_Key = false;
    CMemorySurface* m_Surface = nullptr;
};

// Every live top-level window of the AppKit stand-in (embedding windows left out), in the
// order they were made.
// Thread: GUI.
std::vector<MemoryWindowRecord> GetTopLevelWindowRecords();
}
