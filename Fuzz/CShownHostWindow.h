#pragma once

namespace Platform::ObjC
{
struct Object;
}

namespace Platform::Cocoa
{
class CMemoryWindowSystem;
}

namespace Fuzz
{
// The in-memory window system, installed on the first call before anything else chooses one
// (the chorus's editor would choose X11 when its effect is made), so that every target of a
// process runs without a display.
// Thread: the targets' thread, which is the GUI thread.
Platform::Cocoa::CMemoryWindowSystem& GetMemoryWindowSystem();

// A shown window of the in-memory window system, the host's window in which the skin targets
// embed what they build; closed and released when it goes.
class CShownHostWindow
{
public:
    CShownHostWindow();
    ~CShownHostWindow();
    CShownHostWindow(CShownHostWindow const&) = delete;
    CShownHostWindow& operator=(CShownHostWindow const&) = delete;

    Platform::ObjC::Object* GetContentView() const;

private:
    Platform::ObjC::Object* m_Window = nullptr;
};
}
