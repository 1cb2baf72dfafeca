#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

// The CLIPBOARD selection on the image's connection. Internal to the X11 backend.
namespace Platform::Cocoa
{
class CX11OutgoingTransfers;
struct RunLoopTimer;

// An unmapped window of ours owns CLIPBOARD while this image offers contents; the run loop's
// passes answer the other programs' requests for TARGETS, TIMESTAMP, the string type (as
// UTF8_STRING and STRING) and each declared type (as the atom of its name), in parts (INCR)
// when the data is larger than the server takes in one request. Another program taking the
// selection drops the contents. Reading data from another owner converts the selection onto
// our window and waits for the answer and its parts in a nested wait, at most kAnswerTimeout
// for the whole of it, however slowly the owner sends, and no more than kMaxReadBytes; the
// other events stay queued for the next pass. A text asked for (a field's paste) waits for
// nothing: its conversion goes to a property of its own, and the passes take the answer and
// its parts as they come, up to the bytes asked for, ending it without them after
// kAnswerTimeout. A transfer in parts left under way (cut short, too slow, replaced) stays with
// its owner, whose later parts go to a property that no read of ours reads again.
// Another copy of the framework in this program (both plug-ins in one host) has a connection
// of its own, whose requests only its own passes answer, on the GUI thread that waits: so the
// window carries this program's mark and the contents as they stand
// (VELA_CLIPBOARD_CONTENTS), which such a copy reads at once instead of converting.
// Once the image's last editor closed, no pass runs (the host idles no editor of ours) while the
// effects stay: a thread of the clipboard's own then answers, so that another program's paste
// is answered at once. It touches the connection only while it holds the GUI lock, which it only
// tries (it never waits for it, and nothing waits for it but the join below), and only for the
// events of the clipboard's windows, leaving every other one queued for the next pass; it ends
// as an editor of the image opens, the selection goes to another owner, or the clipboard goes.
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
    void RequestForeignText(std::size_t maxBytes, TextReceiver receive) override;

    void HandleEvent(XEvent const& event) override;
    void MarkDead() override { m_Dead = true; }

private:
    // Starts the answering thread once the last editor closed while the image owns the
    // selection; ends it (joined) as an editor opens.
    // Thread: GUI or host (an effect's close), holding the GUI lock.
    void FollowEditors(bool open);
    // Thread: GUI or host, holding the GUI lock.
    void StopAnswering();
    // Thread: its own, the answering thread.
    void Answer();
    // Handles the queued events of the clipboard's windows; false once there is nothing more
    // to answer for (the selection or the connection gone).
    // Thread: its own, the answering thread, holding the GUI lock.
    bool AnswerQueuedEvents();
    // What another program asks of the selection we own, or its telling that it took it.
    // Thread: GUI, or the answering thread holding the GUI lock.
    void AnswerEvent(XEvent const& event);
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
    // Another owner's answer for the target, in the type it chose, at most maxBytes of it;
    // false when there is no other owner, it refuses or does not answer in time (m_TimedOut).
    bool Convert(Atom target, std::size_t maxBytes, std::vector<unsigned char>& bytes, Atom& type, int& format);
    // The property of our window, deleted once read whole, at most maxBytes of it; false when
    // it is absent.
    bool TakeProperty(Atom property, std::size_t maxBytes, std::vector<unsigned char>& bytes, Atom& type, int& format);
    bool ReadIncrementally(std::size_t maxBytes, std::chrono::steady_clock::time_point end,
                           std::vector<unsigned char>& bytes);
    // The owner of a transfer in parts left under way goes on putting them on our property:
    // reads use another property from now on.
    void LeaveTransfer();
    // Converts the selection to the target onto the text's property; false without another
    // owner.
    // Thread: GUI.
    bool ConvertText(Atom target);
    // The text's answer or one of its parts.
    // Thread: GUI, in a pass.
    void ContinueText(XEvent const& event);
    // Ends the text asked for: its receiver gets what came when delivered, else null. Unless
    // the owner is done, its later parts go to a property that no read of ours reads again.
    // Thread: GUI.
    void EndText(bool delivered, bool ownerDone);
    static void EndStalledText(RunLoopTimer* timer, void* info);
    void AnswerRequest(XSelectionRequestEvent const& request);
    // Puts the answer for the target into the requestor's property; false to refuse.
    bool WriteAnswer(XSelectionRequestEvent const& request, Atom property);
    // Waits for the first event of our window of that type (and property), leaving the others
    // queued; false at the end (m_TimedOut) or once the connection broke.
    bool WaitForEvent(int type, Atom property, Atom target, std::chrono::steady_clock::time_point end, XEvent& event);

    CX11Connection& m_Connection;
    Display* const m_Display;
    Window m_Window = None;
    bool m_Dead = false;
    // Whether the last wait ended by the time-out.
    bool m_TimedOut = false;
    Atom const m_Selection;
    // Where owners put their answers to our reads, and to the text asked for; each another
    // after a transfer left under way.
    Atom m_Property;
    Atom m_TextProperty;
    int m_LeftTransfers = 0;
    class CTextRequest;
    std::unique_ptr<CTextRequest> m_Text;
    Atom const m_Published;
    std::optional<ClipboardContents> m_Contents;
    Time m_OwnedSince = CurrentTime;
    std::unique_ptr<CX11OutgoingTransfers> m_Transfers;
    std::thread m_Answering;
    std::atomic<bool> m_StopAnswering{false};
    // Wakes the answering thread to end.
    int m_Wake = -1;
};
}
