#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"

#include <map>
#include <memory>
#include <optional>

// The CLIPBOARD selection on the image's connection. Internal to the X11 backend.
namespace Platform::Cocoa
{
class CX11OutgoingTransfers;

// An unmapped window of ours owns CLIPBOARD while this image offers contents; the run loop's
// passes answer the other programs' requests for TARGETS, TIMESTAMP, the string type (as
// UTF8_STRING and STRING) and each declared type (as the atom of its name), in parts (INCR)
// when the data is larger than the server takes in one request. Another program taking the
// selection drops the contents. Reading from another owner converts the selection onto our
// window and waits for the answer and its parts in a nested wait, at most kAnswerTimeout
// seconds for each step; the other events stay queued for the next pass.
// Another copy of the framework in this program (both plug-ins in one host) has a connection
// of its own, whose requests only its own passes answer, on the GUI thread that waits: so the
// window carries this program's mark and the contents as they stand
// (VELA_CLIPBOARD_CONTENTS), which such a copy reads at once instead of converting.
class CX11Clipboard : public ISystemClipboard, public IX11EventTarget
{
public:
    static constexpr int kAnswerTimeoutMilliseconds = 1000;
    // The most that a read takes from another owner, far above any preset.
    static constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

    // Thread: GUI.
    explicit CX11Clipboard(CX11Connection& connection);
    ~CX11Clipboard() override;
    CX11Clipboard(CX11Clipboard const&) = delete;
    CX11Clipboard& operator=(CX11Clipboard const&) = delete;

    bool Own(ClipboardContents contents) override;
    // Asks the server whether the window still owns the selection: another program may have
    // taken it since the last pass read the notice.
    ClipboardContents* GetOwnedContents() override;
    void OwnedContentsChanged() override;
    std::vector<std::string> ReadForeignTypes() override;
    bool ReadForeignData(std::string const& type, std::vector<unsigned char>& data) override;

    void HandleEvent(XEvent const& event) override;
    void MarkDead() override { m_Dead = true; }

private:
    bool IsUsable() const { return !m_Dead && m_Connection.IsAlive(); }
    // The server's time now, read from a change of a property of our window; CurrentTime when
    // the server does not tell in time.
    Time ReadServerTime();
    bool TakeSelection(Time time);
    // Puts the contents on our window for the program's other copies of the framework, or
    // takes them off once another owner took the selection.
    void Publish();
    void Drop();
    // The contents that another copy of the framework in this program owns, read from its
    // window; none when another program (or no one) owns the selection.
    std::optional<ClipboardContents> ReadFromThisProgram();
    // Another owner's answer for the target, in the type it chose; false when there is no
    // other owner, it refuses or does not answer in time (m_TimedOut).
    bool Convert(Atom target, std::vector<unsigned char>& bytes, Atom& type, int& format);
    // The property of our window, deleted as read; false when it is absent or too large.
    bool TakeProperty(std::vector<unsigned char>& bytes, Atom& type, int& format);
    bool ReadIncrementally(std::vector<unsigned char>& bytes);
    void AnswerRequest(XSelectionRequestEvent const& request);
    // Puts the answer for the target into the requestor's property; false to refuse.
    bool WriteAnswer(XSelectionRequestEvent const& request, Atom property);
    // Waits for the first event of our window of that type (and property), leaving the others
    // queued; false after the time-out or once the connection broke.
    bool WaitForEvent(int type, Atom property, XEvent& event);

    CX11Connection& m_Connection;
    Display* const m_Display;
    Window m_Window = None;
    bool m_Dead = false;
    // Whether the last wait ended by the time-out.
    bool m_TimedOut = false;
    Atom const m_Selection;
    Atom const m_Property;
    Atom const m_Published;
    std::optional<ClipboardContents> m_Contents;
    Time m_OwnedSince = CurrentTime;
    std::unique_ptr<CX11OutgoingTransfers> m_Transfers;
};
}
