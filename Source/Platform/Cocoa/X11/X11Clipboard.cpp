/*
 * Offers this image's clipboard contents to other X11 programs and reads theirs, over one shared
 * connection and one unmapped window. Own takes the selection, stores the contents and publishes
 * them on the window; requests then arrive through HandleEvent, or through the answering thread
 * while no editor is open, and both lead to AnswerEvent and WriteAnswer. Reads first try a copy of
 * the framework in the same program. Failing that, they convert the selection, either in a nested
 * wait (Convert) or event by event (ContinueText, ended by EndText). An empty m_Contents means
 * that nothing is offered, and both event paths rely on the GUI lock.
 */
#include "Platform/Cocoa/X11/X11Clipboard.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/X11/X11OutgoingTransfers.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform::Cocoa
{
namespace
{
using Clock = std::chrono::steady_clock;

// How soon the answering thread tries the GUI lock again that another thread held.
constexpr int kRetryMilliseconds = 10;
// How soon the answering thread looks at the queue again when the socket told nothing.
constexpr int kRecheckMilliseconds = 250;

// STRING's Latin-1 as UTF-8, cut before the character that would pass maxBytes.
std::vector<unsigned char> Latin1ToUtf8Bytes(std::vector<unsigned char> const& latin1, std::size_t maxBytes)
{
    std::string const utf8 = Latin1ToUtf8(reinterpret_cast<char const*>(latin1.data()), latin1.size());
    std::size_t end = std::min(maxBytes, utf8.size());
    // Converting can double the size, since a Latin-1 byte above 0x7F becomes two bytes, so the
    // cut comes after it. utf8[end] is the first byte left out; while it is a continuation byte
    // the cut moves back. "é" is C3 A9: with maxBytes 1, A9 is a continuation byte, so end goes
    // from 1 to 0 and half a character is not returned.
    while (end < utf8.size() && end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0U) == 0x80U)
        --end;
    return std::vector<unsigned char>(utf8.begin(), utf8.begin() + std::ptrdiff_t(end));
}

// The names of the atoms; empty when the server knows not all of them.
std::vector<std::string> GetAtomNames(Display* display, std::vector<Atom>& atoms)
{
    std::vector<std::string> names;
    if (atoms.empty())
        return names;
    std::vector<char*> texts(atoms.size(), nullptr);
    if (XGetAtomNames(display, atoms.data(), int(atoms.size()), texts.data()) == 0)
        return names;
    for (char* const text : texts)
    {
        // Xlib allocated the text, so it is copied before being freed.
        names.emplace_back(text);
        XFree(text);
    }
    return names;
}

// The contents as the program's other copies of the framework read them from the owner's
// window: for each type in order, its name's length (4 bytes), the name, whether it has data
// (1 byte), the data's length (8 bytes) and the data, in the machine's byte order, which the
// one process shares.
void AppendNumber(std::vector<unsigned char>& bytes, std::uint64_t number, std::size_t size)
{
    // Takes the number's first bytes as they lie in memory. On a little-endian machine these are
    // its low bytes: 5 with size 4 gives 05 00 00 00.
    unsigned char const* const first = reinterpret_cast<unsigned char const*>(&number);
    bytes.insert(bytes.end(), first, first + size);
}

// A type "a" with 2 bytes of data takes 4 + 1 + 1 + 8 + 2 = 16 bytes. A type declared without data
// still gets its flag (0) and a length of 0, so the reader can tell it from a type with empty
// data. Data whose type is not in m_Types is not written.
std::vector<unsigned char> EncodeContents(ClipboardContents const& contents)
{
    std::vector<unsigned char> bytes;
    for (std::string const& type : contents.m_Types)
    {
        AppendNumber(bytes, type.size(), 4);
        bytes.insert(bytes.end(), type.begin(), type.end());
        auto const found = contents.m_Data.find(type);
        bool const hasData = found != contents.m_Data.end();
        AppendNumber(bytes, hasData ? 1U : 0U, 1);
        AppendNumber(bytes, hasData ? found->second.size() : 0U, 8);
        if (hasData)
            bytes.insert(bytes.end(), found->second.begin(), found->second.end());
    }
    return bytes;
}

// Reads a number of that many bytes at the offset and moves past it; false past the end.
bool ReadNumber(std::vector<unsigned char> const& bytes, std::size_t& offset, std::size_t size, std::uint64_t& number)
{
    // Compares with what is left instead of adding to the offset, so a huge size cannot overflow.
    // This needs offset <= bytes.size(), which DecodeContents keeps by checking each length before
    // it moves on.
    if (bytes.size() - offset < size)
        return false;
    // Fewer than 8 bytes may be copied, so the others must be zero beforehand.
    number = 0;
    std::memcpy(&number, bytes.data() + offset, size);
    offset += size;
    return true;
}

// False, leaving the contents empty, for bytes that EncodeContents did not write.
bool DecodeContents(std::vector<unsigned char> const& bytes, ClipboardContents& contents)
{
    std::size_t offset = 0;
    // No bytes at all means no types: the loop is skipped and the result is true with empty
    // contents.
    while (offset < bytes.size())
    {
        std::uint64_t nameLength = 0;
        std::uint64_t hasData = 0;
        std::uint64_t dataLength = 0;
        if (!ReadNumber(bytes, offset, 4, nameLength) || bytes.size() - offset < nameLength)
            break;
        std::string type(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + nameLength));
        offset += nameLength;
        if (!ReadNumber(bytes, offset, 1, hasData) || !ReadNumber(bytes, offset, 8, dataLength) ||
            bytes.size() - offset < dataLength)
            break;
        if (hasData != 0)
            contents.m_Data[type].assign(bytes.begin() + std::ptrdiff_t(offset),
                                         bytes.begin() + std::ptrdiff_t(offset + dataLength));
        offset += dataLength;
        // Comes last because the move empties the name, which the data above is still stored
        // under.
        contents.m_Types.push_back(std::move(type));
    }
    if (offset == bytes.size())
        return true;
    contents = {};
    return false;
}
}

CX11Clipboard::CX11Clipboard(CX11Connection& connection)
    : m_Connection(connection)
    , m_Display(connection.GetDisplay())
    , m_Selection(connection.GetAtom("CLIPBOARD"))
    , m_Property(connection.GetAtom("VELA_CLIPBOARD"))
    , m_TextProperty(connection.GetAtom("VELA_CLIPBOARD_TEXT"))
    , m_Published(connection.GetAtom("VELA_CLIPBOARD_CONTENTS"))
    , m_Transfers(std::make_unique<CX11OutgoingTransfers>(connection))
    , m_Wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (!m_Connection.IsAlive())
        return;
    // The lambda holds this object, so the destructor has to clear the listener.
    m_Connection.SetEditorsListener([this](bool open) { FollowEditors(open); });
    CX11ErrorGuard const guard(m_Connection);
    XSetWindowAttributes attributes{};
    // Without this mask the server would send no PropertyNotify for the window, and both
    // ReadServerTime and transfers in parts depend on those notices.
    attributes.event_mask = PropertyChangeMask;
    m_Window = XCreateWindow(m_Display, DefaultRootWindow(m_Display), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
    // m_Window stays None here, as it does with a dead connection. The other methods test for that
    // before they send requests for the window.
    if (m_Window == None)
        return;
    m_Connection.Register(m_Window, this);
    // The mark is what IsMarkedAsThisProgram finds when another copy of the framework meets this
    // window as the owner, in ReadFromThisProgram.
    m_Connection.MarkAsThisProgram(m_Window);
}

// A text asked for and what came of it so far; the timer ends it unless its owner answers in
// time.
class CX11Clipboard::CTextRequest
{
public:
    TextReceiver m_Receive;
    std::size_t m_MaxBytes = 0;
    // UTF8_STRING at first, then XA_STRING if the owner refuses that. EndText looks at it to
    // decide whether the bytes still need converting from Latin-1.
    Atom m_Target = None;
    // Set once the owner answered with INCR. From then on property notices carry the text, and
    // further selection notices are ignored.
    bool m_InParts = false;
    std::vector<unsigned char> m_Bytes;
    // Kept because the timer has to be removed from the same loop that it was added to.
    RunLoop* m_Loop = nullptr;
    RunLoopTimer* m_Timer = nullptr;
};

CX11Clipboard::~CX11Clipboard()
{
    // The image goes: a text asked for is answered no more.
    if (m_Text != nullptr && m_Text->m_Timer != nullptr)
    {
        RemoveTimer(m_Text->m_Loop, m_Text->m_Timer, kCFRunLoopCommonModes);
        ReleaseTimer(m_Text->m_Timer);
    }
    // Cleared before the thread is stopped, so that the closing of an editor cannot start a new
    // one afterwards.
    m_Connection.SetEditorsListener(nullptr);
    // The thread polls m_Wake and uses m_Transfers and m_Window, so it is joined before any of
    // them goes.
    StopAnswering();
    if (m_Wake >= 0)
        close(m_Wake);
    m_Transfers.reset();
    if (m_Window == None)
        return;
    m_Connection.Unregister(m_Window);
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    XDestroyWindow(m_Display, m_Window);
}

bool CX11Clipboard::Own(ClipboardContents contents)
{
    if (m_Window == None || !IsUsable())
        return false;
    CX11ErrorGuard const guard(m_Connection);
    // The time of the user's action; the server's time now when another program took the
    // selection after that action.
    Time const eventTime = m_Connection.GetLastEventTime();
    // An event time of CurrentTime means none is known, so the first attempt is skipped. If
    // ReadServerTime gets no answer it gives CurrentTime, which is 0: the selection can still be
    // taken, and no request then counts as older than the ownership. When both attempts fail, the
    // contents held before stay as they were.
    if (!(eventTime != CurrentTime && TakeSelection(eventTime)) && !TakeSelection(ReadServerTime()))
        return false;
    // Interned now, so that requests are matched against the declared types without a round trip.
    for (std::string const& type : contents.m_Types)
        m_Connection.GetAtom(type.c_str());
    m_Contents = std::move(contents);
    Publish();
    return true;
}

// The pointer leads into m_Contents itself, so it is good only until the next Own or Drop. Without
// a usable connection the contents are returned without asking the server.
ClipboardContents* CX11Clipboard::GetOwnedContents()
{
    if (m_Contents && IsUsable())
    {
        CX11ErrorGuard const guard(m_Connection);
        if (XGetSelectionOwner(m_Display, m_Selection) != m_Window)
            Drop();
    }
    return m_Contents ? &*m_Contents : nullptr;
}

// Contents changed through the pointer from GetOwnedContents leave the window's copy stale until
// this call writes it again.
void CX11Clipboard::OwnedContentsChanged()
{
    Publish();
}

void CX11Clipboard::Publish()
{
    if (m_Window == None || !IsUsable() || !m_Contents)
        return;
    CX11ErrorGuard const guard(m_Connection);
    std::vector<unsigned char> const bytes = EncodeContents(*m_Contents);
    std::size_t const largestPart = GetLargestPart(m_Display);
    std::size_t offset = 0;
    int mode = PropModeReplace;
    // The first part replaces the old value and later ones append: 250 bytes with a largest part
    // of 100 go as 100, 100 and 50. The body runs once even for empty contents, so that an empty
    // value replaces the old one.
    do
    {
        std::size_t const part = std::min(largestPart, bytes.size() - offset);
        XChangeProperty(m_Display, m_Window, m_Published, m_Published, 8, mode, bytes.data() + offset, int(part));
        offset += part;
        mode = PropModeAppend;
    } while (offset < bytes.size());
    // The other copies ask the server on connections of their own, right after this returns.
    XSync(m_Display, False);
}

// Callers have just learned from the server that the window is no longer the owner, so the
// selection itself is not given up here.
void CX11Clipboard::Drop()
{
    m_Contents.reset();
    XDeleteProperty(m_Display, m_Window, m_Published);
}

std::optional<ClipboardContents> CX11Clipboard::ReadFromThisProgram()
{
    if (m_Window == None || !IsUsable())
        return std::nullopt;
    CX11ErrorGuard const guard(m_Connection);
    Window const owner = XGetSelectionOwner(m_Display, m_Selection);
    // No value tells callers to go on and convert, whereas empty contents are a final answer. Our
    // own window gives no value too, and the conversions refuse it in turn.
    if (owner == None || owner == m_Window || !m_Connection.IsMarkedAsThisProgram(owner))
        return std::nullopt;
    // An owner of this program never converts: only the pass that waits here could answer.
    // Contents it has not published (it is letting the selection go) read as empty.
    ClipboardContents contents;
    std::vector<unsigned char> bytes;
    if (m_Connection.ReadProperty(owner, m_Published, m_Published, kMaxReadBytes, bytes))
        DecodeContents(bytes, contents);
    return contents;
}

// The server silently ignores a time earlier than the selection's last change or later than its
// own clock, so success shows only by asking who the owner is. m_OwnedSince is what TIMESTAMP
// reports and what AnswerRequest measures requests against.
bool CX11Clipboard::TakeSelection(Time time)
{
    XSetSelectionOwner(m_Display, m_Selection, m_Window, time);
    if (XGetSelectionOwner(m_Display, m_Selection) != m_Window)
        return false;
    m_OwnedSince = time;
    return true;
}

Time CX11Clipboard::ReadServerTime()
{
    Atom const property = m_Connection.GetAtom("VELA_TIMESTAMP");
    // Appending zero bytes leaves the value alone but still makes the server send a
    // PropertyNotify, which carries its time.
    XChangeProperty(m_Display, m_Window, property, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    return WaitForEvent(PropertyNotify, property, None,
                        Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMilliseconds), event)
               ? event.xproperty.time
               : CurrentTime;
}

std::vector<std::string> CX11Clipboard::ReadForeignTypes()
{
    if (std::optional<ClipboardContents> const contents = ReadFromThisProgram())
        return contents->m_Types;
    std::vector<std::string> types;
    std::vector<unsigned char> bytes;
    Atom type = None;
    int format = 0;
    if (!Convert(m_Connection.GetAtom("TARGETS"), kMaxReadBytes, bytes, type, format) || format != 32)
        return types;
    // Xlib hands 32-bit items over as longs.
    std::vector<Atom> atoms(bytes.size() / sizeof(long));
    // An Atom is an unsigned long, as wide as the longs received, so the bytes copy straight over:
    // where a long has 8 bytes, 24 bytes are 3 atoms.
    std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(long));
    for (std::string& name : GetAtomNames(m_Display, atoms))
    {
        // These three belong to the selection protocol and name no data of the owner's.
        if (name == "TARGETS" || name == "TIMESTAMP" || name == "MULTIPLE")
            continue;
        // Both text targets become one type, and the search below drops the second: TARGETS,
        // UTF8_STRING, STRING, "x" gives the string type and "x".
        if (name == "UTF8_STRING" || name == "STRING")
            name = kClipboardStringType;
        if (std::find(types.begin(), types.end(), name) == types.end())
            types.push_back(std::move(name));
    }
    return types;
}

bool CX11Clipboard::ReadForeignData(std::string const& type, std::vector<unsigned char>& data)
{
    if (std::optional<ClipboardContents> contents = ReadFromThisProgram())
    {
        auto const found = contents->m_Data.find(type);
        if (found == contents->m_Data.end())
            return false;
        data = std::move(found->second);
        return true;
    }
    Atom answerType = None;
    int format = 0;
    if (type != kClipboardStringType)
        return Convert(m_Connection.GetAtom(type.c_str()), kMaxReadBytes, data, answerType, format);
    // UTF-8 comes first because Latin-1 cannot hold most characters; STRING is only the fallback.
    if (Convert(m_Connection.GetAtom("UTF8_STRING"), kMaxReadBytes, data, answerType, format))
        return true;
    // An owner that let one request go unanswered is not asked again.
    if (m_TimedOut || !Convert(XA_STRING, kMaxReadBytes, data, answerType, format))
        return false;
    // The limit held for the Latin-1 bytes, and the UTF-8 form may be longer, so it is applied
    // again.
    data = Latin1ToUtf8Bytes(data, kMaxReadBytes);
    return true;
}

void CX11Clipboard::RequestForeignText(std::size_t maxBytes, TextReceiver receive)
{
    // One request at a time: an earlier one still open ends here and its receiver gets null. Its
    // owner may yet answer, hence ownerDone is false and the new request uses another property.
    EndText(false, false);
    if (std::optional<ClipboardContents> contents = ReadFromThisProgram())
    {
        auto const found = contents->m_Data.find(kClipboardStringType);
        if (found == contents->m_Data.end())
        {
            // The receiver may run before this method returns, here as well as on the failures
            // below.
            receive(nullptr);
            return;
        }
        found->second.resize(std::min(maxBytes, found->second.size()));
        receive(&found->second);
        return;
    }
    m_Text = std::make_unique<CTextRequest>();
    m_Text->m_Receive = std::move(receive);
    m_Text->m_MaxBytes = maxBytes;
    m_Text->m_Loop = GetCurrentRunLoop();
    // An interval of 0 makes the timer fire once, 1000 / 1000.0 = 1 second from now.
    m_Text->m_Timer = CreateTimer(GetAbsoluteTime() + kAnswerTimeoutMilliseconds / 1000.0, 0.0, EndStalledText, this);
    if (m_Text->m_Loop == nullptr || !AddTimer(m_Text->m_Loop, m_Text->m_Timer, kCFRunLoopCommonModes))
    {
        // The timer was not added to a loop, so it is released here and cleared; otherwise EndText
        // would try to remove it.
        ReleaseTimer(m_Text->m_Timer);
        m_Text->m_Timer = nullptr;
        EndText(false, true);
        return;
    }
    // Nothing was sent to an owner when this fails, so the property can be used again and
    // ownerDone is true.
    if (!ConvertText(m_Connection.GetAtom("UTF8_STRING")))
        EndText(false, true);
}

bool CX11Clipboard::ConvertText(Atom target)
{
    if (m_Window == None || !IsUsable())
        return false;
    CX11ErrorGuard const guard(m_Connection);
    Window const owner = XGetSelectionOwner(m_Display, m_Selection);
    if (owner == None || owner == m_Window)
        return false;
    m_Text->m_Target = target;
    // A value left from before would otherwise be taken for the new answer.
    XDeleteProperty(m_Display, m_Window, m_TextProperty);
    XConvertSelection(m_Display, m_Selection, target, m_TextProperty, m_Window, CurrentTime);
    // No reply is waited for, so without the flush the request could stay in Xlib's buffer while
    // the timer runs.
    XFlush(m_Display);
    return true;
}

void CX11Clipboard::ContinueText(XEvent const& event)
{
    // EndText destroys the object behind this reference, so each path returns after calling it
    // without touching text again.
    CTextRequest& text = *m_Text;
    Atom type = None;
    int format = 0;
    if (event.type == SelectionNotify)
    {
        XSelectionEvent const& notice = event.xselection;
        // Convert's answers reach the same window. The property tells them apart, and the target
        // sorts out a refusal, which names no property.
        if (text.m_InParts || notice.selection != m_Selection || notice.target != text.m_Target ||
            (notice.property != m_TextProperty && notice.property != None))
            return;
        // An owner without UTF8_STRING may have STRING.
        if (notice.property == None)
        {
            if (text.m_Target == XA_STRING || !ConvertText(XA_STRING))
                EndText(false, true);
            return;
        }
        if (!TakeProperty(m_TextProperty, text.m_MaxBytes, text.m_Bytes, type, format))
            EndText(false, true);
        else if (type == m_Connection.GetAtom("INCR"))
        {
            // Taking the property asked the owner for the first part.
            text.m_InParts = true;
            // The INCR property holds a size estimate and no text, so its bytes are dropped.
            text.m_Bytes.clear();
        }
        else
            EndText(true, true);
        return;
    }
    // Taking a part deletes the property, which sends a notice of its own with the state
    // PropertyDelete; only new values count.
    if (event.type != PropertyNotify || !text.m_InParts || event.xproperty.atom != m_TextProperty ||
        event.xproperty.state != PropertyNewValue)
        return;
    std::vector<unsigned char> part;
    // A notice of a value already taken finds no property: the owner's next part follows.
    if (!TakeProperty(m_TextProperty, text.m_MaxBytes - text.m_Bytes.size(), part, type, format))
        return;
    // A part of zero length is the owner's end mark. The transfer is complete, so the property may
    // be used again.
    if (part.empty())
    {
        EndText(true, true);
        return;
    }
    text.m_Bytes.insert(text.m_Bytes.end(), part.begin(), part.end());
    // As much as the field takes: the rest is not waited for.
    if (text.m_Bytes.size() >= text.m_MaxBytes)
        EndText(true, false);
}

void CX11Clipboard::EndText(bool delivered, bool ownerDone)
{
    if (m_Text == nullptr)
        return;
    // Taken out of the member before the receiver runs, so that a receiver asking for another text
    // starts afresh and does not end this one twice.
    std::unique_ptr<CTextRequest> const text = std::move(m_Text);
    if (text->m_Timer != nullptr)
    {
        RemoveTimer(text->m_Loop, text->m_Timer, kCFRunLoopCommonModes);
        ReleaseTimer(text->m_Timer);
    }
    // The number is shared with LeaveTransfer, so it grows with each transfer left, of either
    // kind: VELA_CLIPBOARD_TEXT_1 may be followed by VELA_CLIPBOARD_2.
    if (!ownerDone)
        m_TextProperty = m_Connection.GetAtom(("VELA_CLIPBOARD_TEXT_" + std::to_string(++m_LeftTransfers)).c_str());
    if (!delivered)
    {
        text->m_Receive(nullptr);
        return;
    }
    // Converted once the parts are joined, then cut again: four "é" are 4 bytes of Latin-1 but 8
    // of UTF-8, and with m_MaxBytes 4 two of them remain.
    if (text->m_Target == XA_STRING)
        text->m_Bytes = Latin1ToUtf8Bytes(text->m_Bytes, text->m_MaxBytes);
    text->m_Receive(&text->m_Bytes);
}

void CX11Clipboard::EndStalledText(RunLoopTimer*, void* info)
{
    static_cast<CX11Clipboard*>(info)->EndText(false, false);
}

void CX11Clipboard::LeaveTransfer()
{
    m_Property = m_Connection.GetAtom(("VELA_CLIPBOARD_" + std::to_string(++m_LeftTransfers)).c_str());
}

bool CX11Clipboard::Convert(Atom target, std::size_t maxBytes, std::vector<unsigned char>& bytes, Atom& type,
                            int& format)
{
    if (m_Window == None || !IsUsable() || target == None)
        return false;
    CX11ErrorGuard const guard(m_Connection);
    Window const owner = XGetSelectionOwner(m_Display, m_Selection);
    // Waiting for our own window would run into the time-out, since WaitForEvent leaves the
    // SelectionRequest queued.
    if (owner == None || owner == m_Window)
        return false;
    // The whole read, parts included, has one time-out: a slow owner holds the thread no longer
    // than one that never answers.
    auto const end = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMilliseconds);
    XDeleteProperty(m_Display, m_Window, m_Property);
    XConvertSelection(m_Display, m_Selection, target, m_Property, m_Window, CurrentTime);
    XEvent event;
    if (!WaitForEvent(SelectionNotify, m_Property, target, end, event) || event.xselection.property == None)
        return false;
    if (!TakeProperty(m_Property, maxBytes, bytes, type, format))
        return false;
    if (type == m_Connection.GetAtom("INCR"))
        return ReadIncrementally(maxBytes, end, bytes);
    return true;
}

bool CX11Clipboard::TakeProperty(Atom property, std::size_t maxBytes, std::vector<unsigned char>& bytes, Atom& type,
                                 int& format)
{
    unsigned char* value = nullptr;
    unsigned long count = 0;
    unsigned long remaining = 0;
    type = None;
    // The length is counted in 32-bit units; the rest of a longer value goes with the property.
    if (XGetWindowProperty(m_Display, m_Window, property, 0, long(maxBytes / 4 + 1), True, AnyPropertyType, &type,
                           &format, &count, &remaining, &value) != Success)
        return false;
    // On a 64-bit machine Xlib gives each 32-bit item as an 8-byte long, so the size in memory is
    // not format / 8.
    std::size_t const itemSize = format == 32 ? sizeof(long) : std::size_t(format / 8);
    if (type != None && value != nullptr)
        bytes.assign(value, value + count * itemSize);
    else
        bytes.clear();
    // The request counts in units of 4 bytes: maxBytes 10 asks for 10 / 4 + 1 = 3 units, up to 12
    // bytes, and the surplus 2 go here. Lists of 32-bit items are left alone, as a cut could split
    // one.
    if (format == 8 && bytes.size() > maxBytes)
        bytes.resize(maxBytes);
    if (value != nullptr)
        XFree(value);
    // An existing but empty property gives true with no bytes, an absent one false. Readers of
    // parts need the difference: the first is the end mark, the second a notice to skip.
    return type != None;
}

bool CX11Clipboard::ReadIncrementally(std::size_t maxBytes, Clock::time_point end, std::vector<unsigned char>& bytes)
{
    // Reading the INCR property deleted it, which asks the owner for the first part.
    bytes.clear();
    for (;;)
    {
        XEvent event;
        // The read counts as failed even if some parts have arrived. The owner may still send
        // more, so the property is given up.
        if (!WaitForEvent(PropertyNotify, m_Property, None, end, event))
        {
            LeaveTransfer();
            return false;
        }
        // Skips the notices that our own deletions cause.
        if (event.xproperty.state != PropertyNewValue)
            continue;
        std::vector<unsigned char> part;
        Atom type = None;
        int format = 0;
        // A notice of a value already taken finds no property: the owner's next part follows.
        if (!TakeProperty(m_Property, maxBytes - bytes.size(), part, type, format))
            continue;
        // The end mark: the owner is done with the property, so it is kept for the next read.
        if (part.empty())
            return true;
        bytes.insert(bytes.end(), part.begin(), part.end());
        if (bytes.size() >= maxBytes)
        {
            // As much as the reader takes: the rest is not waited for.
            LeaveTransfer();
            return true;
        }
    }
}

bool CX11Clipboard::WaitForEvent(int type, Atom property, Atom target, Clock::time_point end, XEvent& event)
{
    // XCheckIfEvent takes a plain function, so the lambda can capture nothing and gets these
    // values through its pointer argument.
    struct Wanted
    {
        int m_Type;
        Window m_Window;
        Atom m_Property;
        Atom m_Target;
    } wanted{type, m_Window, property, target};
    // An answer to the text asked for goes to another property (a refusal names none, but
    // another target, unless a read of the same text crossed it).
    auto const matches = [](Display*, XEvent* candidate, XPointer argument) -> int
    {
        auto const* const wanted = reinterpret_cast<Wanted const*>(argument);
        if (candidate->type != wanted->m_Type || candidate->xany.window != wanted->m_Window)
            return False;
        if (wanted->m_Type == SelectionNotify)
        {
            XSelectionEvent const& notice = candidate->xselection;
            return notice.property == wanted->m_Property ||
                           (notice.property == None && notice.target == wanted->m_Target)
                       ? True
                       : False;
        }
        return wanted->m_Type != PropertyNotify || candidate->xproperty.atom == wanted->m_Property ? True : False;
    };
    m_TimedOut = false;
    while (m_Connection.IsAlive())
    {
        // The queue is looked at before the clock, so an event that has already come counts even
        // after the end. When nothing matches, the call also flushes the output buffer, which
        // sends the request being waited for.
        if (XCheckIfEvent(m_Display, &event, matches, reinterpret_cast<XPointer>(&wanted)) != 0)
            return true;
        // Rounded down to whole milliseconds: 0.6 ms left is 0 and ends the wait.
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        m_TimedOut = left <= 0;
        if (m_TimedOut)
            return false;
        pollfd descriptor{ConnectionNumber(m_Display), POLLIN, 0};
        // The result does not matter: after data, a time-out or an interruption alike, the loop
        // checks the queue and the clock again.
        poll(&descriptor, 1, int(left));
    }
    return false;
}

void CX11Clipboard::FollowEditors(bool open)
{
    // Joined first in both cases, since assigning to a std::thread that is still joinable ends the
    // program.
    StopAnswering();
    // Without the eventfd a sleeping thread could not be woken to end, so none is started.
    if (open || m_Window == None || !IsUsable() || !m_Contents || m_Wake < 0)
        return;
    m_StopAnswering = false;
    m_Answering = std::thread([this] { Answer(); });
}

void CX11Clipboard::StopAnswering()
{
    // Makes the call harmless when no thread was started. One that ended by itself is still
    // joinable and gets joined below.
    if (!m_Answering.joinable())
        return;
    // Set before the wake-up, so that the woken thread finds it when it tests the loop condition.
    m_StopAnswering = true;
    std::uint64_t const one = 1;
    (void)!write(m_Wake, &one, sizeof one);
    // The caller holds the GUI lock meanwhile. This cannot deadlock, because the thread tries the
    // lock with a wait of 0 ms, then finds m_Wake readable and leaves its loop.
    m_Answering.join();
    // Resets the counter; left above zero, it would make m_Wake readable at once for the next
    // thread, whose poll would then not sleep.
    std::uint64_t count = 0;
    (void)!read(m_Wake, &count, sizeof count);
}

void CX11Clipboard::Answer()
{
    int const descriptor = ConnectionNumber(m_Display);
    // Requests may wait in the queue already, read by the last pass.
    bool due = true;
    while (!m_StopAnswering)
    {
        if (due)
        {
            // Held for this block alone, so that the GUI thread can have the lock while this one
            // sleeps in poll.
            CGUILock const lock(std::chrono::milliseconds(0));
            if (lock.IsHeld())
            {
                // Tested again under the lock, as a stop may have been asked for since the loop
                // condition.
                if (m_StopAnswering || !AnswerQueuedEvents())
                    return;
                due = false;
            }
        }
        pollfd descriptors[] = {{descriptor, POLLIN, 0}, {m_Wake, POLLIN, 0}};
        // due is still true here when the lock was taken by another thread, which calls for the
        // short wait.
        int const ready = poll(descriptors, 2, due ? kRetryMilliseconds : kRecheckMilliseconds);
        // Another thread's round trip under the GUI lock (an effect's close) may have read a
        // request off the socket into the queue, which no readable socket then tells.
        if (ready == 0 || descriptors[0].revents != 0)
            due = true;
    }
}

bool CX11Clipboard::AnswerQueuedEvents()
{
    if (m_Window == None || !IsUsable() || !m_Contents)
        return false;
    CX11ErrorGuard const guard(m_Connection);
    auto const ours = [](Display*, XEvent* event, XPointer argument) -> int
    {
        auto const* const clipboard = reinterpret_cast<CX11Clipboard const*>(argument);
        Window const window = event->xany.window;
        return window == clipboard->m_Window || clipboard->m_Transfers->IsRequestor(window) ? True : False;
    };
    XEvent event;
    // The conditions are tested for each event, because AnswerEvent can drop the contents and
    // answering can reveal a broken connection.
    while (IsUsable() && m_Contents && XCheckIfEvent(m_Display, &event, ours, reinterpret_cast<XPointer>(this)) != 0)
    {
        // Calls AnswerEvent and not HandleEvent, since ContinueText and the receivers it calls
        // belong to the GUI thread.
        if (event.xany.window == m_Window)
            AnswerEvent(event);
        else
            m_Transfers->Route(event);
    }
    return IsUsable() && m_Contents.has_value();
}

void CX11Clipboard::HandleEvent(XEvent const& event)
{
    AnswerEvent(event);
    if (m_Text != nullptr)
        ContinueText(event);
}

// A SelectionClear may have been queued before Own took the selection again. The server is asked
// for the present owner, so that such an old notice does not drop the new contents.
void CX11Clipboard::AnswerEvent(XEvent const& event)
{
    if (event.type == SelectionRequest)
        AnswerRequest(event.xselectionrequest);
    else if (event.type == SelectionClear && event.xselectionclear.selection == m_Selection &&
             XGetSelectionOwner(m_Display, m_Selection) != m_Window)
        Drop();
}

void CX11Clipboard::AnswerRequest(XSelectionRequestEvent const& request)
{
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.display = m_Display;
    answer.xselection.requestor = request.requestor;
    answer.xselection.selection = request.selection;
    answer.xselection.target = request.target;
    answer.xselection.time = request.time;
    // Clients of old give no property: the target names it.
    Atom const property = request.property != None ? request.property : request.target;
    // A request from before the ownership was meant for an earlier owner: with m_OwnedSince 5000,
    // one of time 4000 is refused and one of 5000 answered.
    bool const current = request.time == CurrentTime || request.time >= m_OwnedSince;
    // m_Contents is tested first because WriteAnswer dereferences it. The property is written
    // before the notice goes out, since the requestor reads it on receiving that.
    bool const answered = m_Contents && request.selection == m_Selection && current && WriteAnswer(request, property);
    // A refusal is sent as well, with None, so that the requestor need not wait for its own
    // time-out.
    answer.xselection.property = answered ? property : None;
    XSendEvent(m_Display, request.requestor, False, NoEventMask, &answer);
}

bool CX11Clipboard::WriteAnswer(XSelectionRequestEvent const& request, Atom property)
{
    ClipboardContents const& contents = *m_Contents;
    bool const hasString =
        std::find(contents.m_Types.begin(), contents.m_Types.end(), kClipboardStringType) != contents.m_Types.end();
    Atom const targets = m_Connection.GetAtom("TARGETS");
    Atom const utf8 = m_Connection.GetAtom("UTF8_STRING");
    if (request.target == targets)
    {
        // Xlib expects 32-bit items as longs, whatever their width on the machine.
        std::vector<long> atoms = {long(targets), long(m_Connection.GetAtom("TIMESTAMP"))};
        if (hasString)
            atoms.insert(atoms.end(), {long(utf8), long(XA_STRING)});
        for (std::string const& type : contents.m_Types)
            atoms.push_back(long(m_Connection.GetAtom(type.c_str())));
        XChangeProperty(m_Display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(atoms.data()), int(atoms.size()));
        return true;
    }
    if (request.target == m_Connection.GetAtom("TIMESTAMP"))
    {
        long const time = long(m_OwnedSince);
        XChangeProperty(m_Display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(&time), 1);
        return true;
    }
    std::string name;
    if (hasString && (request.target == utf8 || request.target == XA_STRING))
        name = kClipboardStringType;
    // Finds the first declared type whose atom is the target, unless the string type was chosen
    // above.
    for (std::string const& type : contents.m_Types)
    {
        if (name.empty() && m_Connection.GetAtom(type.c_str()) == request.target)
            name = type;
    }
    auto const found = contents.m_Data.find(name);
    // A type declared without data is refused here, though TARGETS lists it.
    if (found == contents.m_Data.end())
        return false;
    // A copy, because the conversion and the transfer consume the bytes while m_Contents must
    // serve later requests.
    std::vector<unsigned char> data = found->second;
    if (request.target == XA_STRING)
    {
        std::string const latin1 = Utf8ToLatin1(reinterpret_cast<char const*>(data.data()), data.size());
        data.assign(latin1.begin(), latin1.end());
    }
    // Measured after the conversion, as Latin-1 may be shorter. Whether the transfer started
    // decides between answer and refusal.
    if (data.size() > GetLargestPart(m_Display))
        return m_Transfers->Start(request.requestor, property, request.target, std::move(data));
    XChangeProperty(m_Display, request.requestor, property, request.target, 8, PropModeReplace, data.data(),
                    int(data.size()));
    return true;
}
}
