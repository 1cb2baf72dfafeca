/*
 * Exercises the pasteboard against a second X client in the same process, in both directions. The
 * peer has its own connection, and its thread alone uses that connection once started; the test
 * hands it closures through a locked queue. While such a task runs, the test's thread normally
 * keeps making run loop passes, so that the pasteboard can answer the peer. Data above 64 KB
 * leaves the peer by the INCR protocol, in which each deletion of the property by the reader asks
 * for the next part. The tests cover text conversion, loss of ownership, large data, a closed
 * editor, a silent owner and local reads.
 */
#include "AppKitTestViews.h"
#include "PasteboardTestAccess.h"
#include "Support/X11TestHost.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Support/CScopedEnvironment.h"

#include <X11/Xatom.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Bytes = std::vector<unsigned char>;

Bytes ToBytes(std::string const& text)
{
    return Bytes(text.begin(), text.end());
}

// A preset document of about a megabyte: far more than the server takes in one request.
std::string MakeLargeDocument()
{
    // The running index makes each parameter differ, so a lost, doubled or swapped part shows when
    // the whole text is compared. The loop stops at the first size of 1048576 bytes or more, which
    // is at least 16 parts of 64 KB.
    std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?><ClipboardData><Data>";
    for (int index = 0; document.size() < 1024 * 1024; ++index)
        document += "<Param name=\"p" + std::to_string(index) + "\" value=\"0.12345678901234567890\"/>";
    return document + "</Data></ClipboardData>";
}

// Another program on a connection and a thread of its own, with plain Xlib: it owns CLIPBOARD
// (answering TARGETS and its targets, in INCR parts beyond 64 KB, or never answering), or asks
// for it. Its tasks run on its thread while the test's GUI thread runs its passes.
class CClipboardPeer
{
public:
    // Both the size of a part and the limit for sending in one piece: exactly 65536 bytes still go
    // as a single property, one byte more goes in parts.
    static constexpr std::size_t kPartSize = 64 * 1024;

    CClipboardPeer()
        : m_Display(XOpenDisplay(nullptr))
    {
        // With no display no thread is started, and the destructor returns early for the same
        // reason. The caller has to check IsOpen before it gives the peer a task, since nothing
        // would ever run it.
        if (m_Display == nullptr)
            return;
        m_Window = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 1, 1, 0, 0, 0);
        // Convert learns of each arriving part from a PropertyNotify on this window, which the
        // server sends only to clients that selected it.
        XSelectInput(m_Display, m_Window, PropertyChangeMask);
        m_Clipboard = XInternAtom(m_Display, "CLIPBOARD", False);
        m_Property = XInternAtom(m_Display, "PEER_CLIPBOARD", False);
        m_Incr = XInternAtom(m_Display, "INCR", False);
        m_Targets = XInternAtom(m_Display, "TARGETS", False);
        XSync(m_Display, False);
        // Started last: from here on the connection, the atoms and the data belong to the thread,
        // and no lock guards them.
        m_Thread = std::thread([this] { Loop(); });
    }
    ~CClipboardPeer()
    {
        if (m_Display == nullptr)
            return;
        // The loop sees the flag after its current tasks and a poll of at most 5 ms. The join must
        // come before the display closes, because the thread uses the connection until it ends.
        m_Stop = true;
        m_Thread.join();
        XCloseDisplay(m_Display);
    }
    CClipboardPeer(CClipboardPeer const&) = delete;
    CClipboardPeer& operator=(CClipboardPeer const&) = delete;

    bool IsOpen() const { return m_Display != nullptr; }
    // The bytes of the parts that the owner sent.
    std::size_t GetBytesSent() const { return m_BytesSent; }

    // Takes CLIPBOARD with the data by target name; a silent owner never answers.
    void Own(std::map<std::string, Bytes> const& data, bool silent = false)
    {
        Run(
            [this, data, silent]
            {
                m_Data.clear();
                for (auto const& [name, bytes] : data)
                    m_Data[XInternAtom(m_Display, name.c_str(), False)] = bytes;
                m_Silent = silent;
                // The XSync makes the server handle the change of owner before the task ends. When
                // Own returns, the selection has already moved, even if the former owner has not
                // yet read its notice.
                XSetSelectionOwner(m_Display, m_Clipboard, m_Window, CurrentTime);
                XSync(m_Display, False);
            });
    }

    // The owner's answer for the target, as the type it gave, or none.
    std::optional<Bytes> Read(char const* target, Atom* type = nullptr)
    {
        // The task may write to locals by reference because Run does not return before the task
        // has ended. When the owner refuses the target, the result is empty and the type is None.
        std::optional<Bytes> result;
        Run(
            [&]
            {
                Atom answerType = None;
                result = Convert(XInternAtom(m_Display, target, False), answerType);
                if (type != nullptr)
                    *type = answerType;
            });
        return result;
    }

    // The owner's answer for the target as Read gives it, read while the GUI thread runs no
    // pass; none when it took longer than the bound (the read then ends before this returns).
    std::optional<Bytes> ReadWithoutPasses(char const* target, std::chrono::milliseconds bound)
    {
        std::optional<Bytes> result;
        std::promise<void> answered;
        std::future<void> const done = answered.get_future();
        {
            // The task is queued directly instead of through Run, whose waiting loop would make
            // the passes that this read has to do without.
            std::lock_guard<std::mutex> const lock(m_Lock);
            m_Tasks.emplace_back(
                [&]
                {
                    Atom type = None;
                    result = Convert(XInternAtom(m_Display, target, False), type);
                    answered.set_value();
                });
        }
        bool const inTime = done.wait_for(bound) == std::future_status::ready;
        // Even a late task still refers to the locals above, so the frame must outlive it. The
        // wait ends because Convert gives up after five seconds without the event it needs; a late
        // answer is then dropped.
        done.wait();
        return inTime ? result : std::nullopt;
    }

    // The names of the targets that the owner lists.
    std::vector<std::string> ReadTargets()
    {
        std::vector<std::string> names;
        std::optional<Bytes> const bytes = Read("TARGETS");
        if (!bytes)
            return names;
        Run(
            [&]
            {
                // Xlib hands out items of format 32 as C longs, so the step is sizeof(long) and
                // not 4: where a long has 8 bytes, three atoms arrive as 24 bytes. The names are
                // looked up in a second task because the connection belongs to the peer's thread.
                for (std::size_t offset = 0; offset + sizeof(long) <= bytes->size(); offset += sizeof(long))
                {
                    long atom = 0;
                    std::memcpy(&atom, bytes->data() + offset, sizeof atom);
                    char* const name = XGetAtomName(m_Display, Atom(atom));
                    names.emplace_back(name);
                    XFree(name);
                }
            });
        return names;
    }

private:
    // The one transfer in parts that is under way: where it goes, a copy of the data, and how many
    // bytes have been sent. The copy keeps it independent of a later Own, which replaces the data.
    struct Outgoing
    {
        Window m_Requestor = None;
        Atom m_Property = None;
        Atom m_Type = None;
        Bytes m_Data;
        std::size_t m_Offset = 0;
    };

    // Runs the task on the peer's thread; the GUI thread runs its passes meanwhile, for at most
    // ten seconds.
    void Run(std::function<void()> task)
    {
        // Called on the GUI thread. The passes are what lets the pasteboard answer a request that
        // the task makes; merely blocking here would leave such a task waiting for an answer that
        // this same thread has to give.
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> const lock(m_Lock);
            m_Tasks.emplace_back(
                [&]
                {
                    task();
                    done = true;
                });
        }
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < end)
        {
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A task that did not end in time still refers to this frame.
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Loop()
    {
        while (!m_Stop)
        {
            // The queue is emptied by a swap and the tasks run without the lock, so a task that
            // waits seconds for an answer does not block a thread that adds another. While a task
            // runs, Pump does not, so the peer answers no requests in that time.
            std::deque<std::function<void()>> tasks;
            {
                std::lock_guard<std::mutex> const lock(m_Lock);
                tasks.swap(m_Tasks);
            }
            for (std::function<void()> const& task : tasks)
                task();
            Pump();
            // Neither a new task nor the stop flag wakes the poll, so its 5 ms bound how late they
            // are noticed.
            pollfd descriptor{ConnectionNumber(m_Display), POLLIN, 0};
            poll(&descriptor, 1, 5);
        }
    }

    void Pump()
    {
        // XPending also counts events that Xlib has already read into its queue, for which the
        // descriptor would no longer become readable. Draining them all before the poll keeps such
        // events from being left behind, and XNextEvent never blocks here.
        while (XPending(m_Display) > 0)
        {
            XEvent event;
            XNextEvent(m_Display, &event);
            Handle(event);
        }
    }

    void Handle(XEvent const& event)
    {
        // A silent owner drops the request without even a refusal, so the asker has to run into
        // its own time limit. The deletion of a property is the reader's sign that it took a part;
        // the notices of newly written values are ignored.
        if (event.type == SelectionRequest && !m_Silent)
            Answer(event.xselectionrequest);
        else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
            SendNextPart(event.xproperty.window, event.xproperty.atom);
    }

    void Answer(XSelectionRequestEvent const& request)
    {
        // The reply repeats the request's fields, by which the asker matches it. The property
        // stays as requested when data was written and becomes None as the refusal for an unknown
        // target.
        XEvent answer{};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.property = request.property;
        answer.xselection.time = request.time;
        auto const found = m_Data.find(request.target);
        if (request.target == m_Targets)
        {
            // TARGETS is built from the map's keys and itself: data under two names gives three
            // atoms. They are held as longs because Xlib expects that for format 32.
            std::vector<long> atoms = {long(m_Targets)};
            for (auto const& entry : m_Data)
                atoms.push_back(long(entry.first));
            XChangeProperty(m_Display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char const*>(atoms.data()), int(atoms.size()));
        }
        else if (found == m_Data.end())
            answer.xselection.property = None;
        else if (found->second.size() > kPartSize)
        {
            // Selected before the INCR property is written: the reader may delete it at once, and
            // a deletion that goes unnoticed would stall the transfer. The property carries only
            // the total size; the data follows from SendNextPart. There is room for one transfer,
            // so a new one replaces the old.
            XSelectInput(m_Display, request.requestor, PropertyChangeMask);
            long const size = long(found->second.size());
            XChangeProperty(m_Display, request.requestor, request.property, m_Incr, 32, PropModeReplace,
                            reinterpret_cast<unsigned char const*>(&size), 1);
            m_Outgoing = Outgoing{request.requestor, request.property, request.target, found->second, 0};
        }
        else
            XChangeProperty(m_Display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            found->second.data(), int(found->second.size()));
        // Sent after the property is written, since the asker reads the property as soon as this
        // event arrives.
        XSendEvent(m_Display, request.requestor, False, NoEventMask, &answer);
        XFlush(m_Display);
    }

    void SendNextPart(Window window, Atom property)
    {
        if (!m_Outgoing || m_Outgoing->m_Requestor != window || m_Outgoing->m_Property != property)
            return;
        // An empty part marks the end, so one more write follows the last data. For 150000 bytes
        // the parts are 65536, 65536, 18928 and 0, and only the 0 clears the transfer. Each of
        // them is written after the reader has deleted the one before.
        std::size_t const part = std::min(kPartSize, m_Outgoing->m_Data.size() - m_Outgoing->m_Offset);
        XChangeProperty(m_Display, window, property, m_Outgoing->m_Type, 8, PropModeReplace,
                        m_Outgoing->m_Data.data() + m_Outgoing->m_Offset, int(part));
        m_Outgoing->m_Offset += part;
        m_BytesSent += part;
        if (part == 0)
            m_Outgoing.reset();
        XFlush(m_Display);
    }

    // Waits up to five seconds for an event of our window of that type.
    bool WaitFor(int type, XEvent& event)
    {
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            // Takes only the wanted type and leaves other events queued in order, so requests that
            // arrive during a wait are still there for Pump. A call that finds nothing also
            // flushes the output, which sends the requests made before the wait.
            if (XCheckTypedWindowEvent(m_Display, m_Window, type, &event) != 0)
                return true;
            pollfd descriptor{ConnectionNumber(m_Display), POLLIN, 0};
            poll(&descriptor, 1, 5);
        }
        return false;
    }

    bool TakeProperty(Bytes& bytes, Atom& type)
    {
        unsigned char* value = nullptr;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        // Reading with deletion is part of the protocol: the deletion tells an owner that sends in
        // parts to go on. The length is in units of 4 bytes, so up to 64 MB fit in one read. A
        // type of None means that the property does not exist.
        if (XGetWindowProperty(m_Display, m_Window, m_Property, 0, 16 * 1024 * 1024, True, AnyPropertyType, &type,
                               &format, &count, &remaining, &value) != Success ||
            type == None)
            return false;
        // Items of format 32 fill a long each in memory, whatever its size; items of format 8 give
        // 1 byte each.
        std::size_t const itemSize = format == 32 ? sizeof(long) : std::size_t(format / 8);
        bytes.assign(value, value + count * itemSize);
        XFree(value);
        return true;
    }

    std::optional<Bytes> Convert(Atom target, Atom& type)
    {
        XConvertSelection(m_Display, m_Clipboard, target, m_Property, m_Window, CurrentTime);
        XEvent event;
        Bytes bytes;
        if (!WaitFor(SelectionNotify, event) || event.xselection.property == None || !TakeProperty(bytes, type))
            return std::nullopt;
        // Any other type means that the property held the complete data. For INCR, the
        // TakeProperty above has already deleted the announcement, which starts the first part.
        if (type != m_Incr)
            return bytes;
        Bytes whole;
        for (;;)
        {
            if (!WaitFor(PropertyNotify, event))
                return std::nullopt;
            Bytes part;
            // A notice can be out of date: the one for the INCR announcement itself may still be
            // queued, and so are those of our own deletions. They are skipped by their state or
            // because the property is gone. A part taken early on such a notice is not lost, as
            // its own notice later finds nothing.
            if (event.xproperty.state != PropertyNewValue || !TakeProperty(part, type))
                continue;
            // The empty part is the owner's end mark, so an INCR answer counts as complete only
            // when it has come.
            if (part.empty())
                return whole;
            whole.insert(whole.end(), part.begin(), part.end());
        }
    }

    Display* const m_Display;
    Window m_Window = None;
    Atom m_Clipboard = None;
    Atom m_Property = None;
    Atom m_Incr = None;
    Atom m_Targets = None;
    // The data, the silent flag and the transfer are touched only on the peer's thread and need no
    // lock. The stop flag and the byte count are atomic because other threads use them, and the
    // lock guards the task queue.
    std::map<Atom, Bytes> m_Data;
    bool m_Silent = false;
    std::optional<Outgoing> m_Outgoing;
    std::atomic<bool> m_Stop{false};
    std::atomic<std::size_t> m_BytesSent{0};
    std::mutex m_Lock;
    std::deque<std::function<void()>> m_Tasks;
    std::thread m_Thread;
};

// The general pasteboard under the X11 backend, an autorelease pool and the other program.
class X11ClipboardTest : public X11HostTest
{
protected:
    void SetUp() override
    {
        X11HostTest::SetUp();
        // Returning here ends only SetUp, with the pasteboard and the peer still null, so each
        // test asks IsReady again before it uses them.
        if (!IsReady())
            return;
        m_Pool =
            Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
        m_Pasteboard = Platform::Cocoa::GetGeneralPasteboard();
        m_Peer = std::make_unique<CClipboardPeer>();
        ASSERT_TRUE(m_Peer->IsOpen());
    }
    void TearDown() override
    {
        // The peer goes first: its thread is joined and its connection closed before the pool lets
        // go of the objects made in the test.
        m_Peer.reset();
        ReleaseObject(m_Pool);
    }

    Object* String(char const* text) { return MakeString(text); }

    void Declare(char const* type)
    {
        // Declaring with no owner object means that nobody is asked for the data later; the test
        // has to store it itself after this call. The call returns the pasteboard's change count,
        // which is above zero on success.
        Object* const name = String(type);
        Object* const types = MakeAutoreleased(Platform::Cocoa::CreateArray(&name, 1));
        ASSERT_GT(Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), types, static_cast<Object*>(nullptr)),
                  0);
    }

    bool SetData(char const* type, std::string const& bytes) { return WriteData(m_Pasteboard, type, bytes); }
    std::optional<std::string> Data(char const* type) { return ReadData(m_Pasteboard, type); }
    std::vector<std::string> Types() { return ReadTypes(m_Pasteboard); }

    Object* m_Pool = nullptr;
    Object* m_Pasteboard = nullptr;
    std::unique_ptr<CClipboardPeer> m_Peer;
};

TEST(X11ClipboardNoDisplayTest, WithoutDisplayTheBackendHasNoClipboard)
{
    Vela::Testing::CScopedEnvironment environment;
    environment.Unset("DISPLAY");
    std::unique_ptr<Platform::Cocoa::IWindowSystem> const system = Platform::Cocoa::CreateX11WindowSystem();
    // Asked before and after the check for usability, as that check is what tries to connect; the
    // answer must be null both times.
    EXPECT_EQ(nullptr, system->GetClipboard());
    EXPECT_FALSE(system->IsUsableFromCurrentThread());
    EXPECT_EQ(nullptr, system->GetClipboard());
}

TEST_F(X11ClipboardTest, TextOfThePasteboardIsReadByAnotherClient)
{
    if (!IsReady())
        return;
    Declare("NSStringPboardType");
    ASSERT_EQ(Platform::ObjC::kYes, Send<ObjCBool>(m_Pasteboard, Sel("setString:forType:"), String("caf\xC3\xA9"),
                                                   Platform::Cocoa::NSStringPboardType()));
    std::vector<std::string> const targets = m_Peer->ReadTargets();
    for (char const* wanted : {"TARGETS", "UTF8_STRING", "STRING", "NSStringPboardType"})
    {
        SCOPED_TRACE(wanted);
        EXPECT_NE(targets.end(), std::find(targets.begin(), targets.end(), wanted));
    }
    struct Case
    {
        char const* m_Target;
        std::string m_Bytes;
        char const* m_Type;
    };
    // X defines STRING as Latin-1, so the two UTF-8 bytes C3 A9 must arrive as the single byte E9,
    // while the other two targets pass the bytes on unchanged.
    Case const cases[] = {
        {"UTF8_STRING", "caf\xC3\xA9", "UTF8_STRING"},
        {"STRING", "caf\xE9", "STRING"},
        {"NSStringPboardType", "caf\xC3\xA9", "NSStringPboardType"},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Target);
        Atom type = None;
        std::optional<Bytes> const bytes = m_Peer->Read(current.m_Target, &type);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(ToBytes(current.m_Bytes), *bytes);
        // Atoms are numbered by the server and not by the connection, so the peer's atom can be
        // compared with one looked up on the test's connection.
        EXPECT_EQ(XInternAtom(m_Display, current.m_Type, False), type);
    }
    EXPECT_FALSE(m_Peer->Read("image/png").has_value());
}

TEST_F(X11ClipboardTest, TextOwnedByAnotherClientIsReadAndTakingTheSelectionEmptiesTheLocalCopy)
{
    if (!IsReady())
        return;
    Declare("Mine");
    ASSERT_TRUE(SetData("Mine", "local"));
    // Two targets show both ways of naming: UTF8_STRING must be listed as NSStringPboardType,
    // while text/plain keeps its own name.
    m_Peer->Own({{"UTF8_STRING", ToBytes("from the other program")}, {"text/plain", ToBytes("plain")}});
    // The loss of the selection is noticed during a pass. Waiting for it makes sure that the reads
    // below see the other program's data and that the local type is gone.
    ASSERT_TRUE(RunUntilTrue([&] { return GetX11TestSystem()->GetClipboard()->GetOwnedContents() == nullptr; }));

    EXPECT_EQ(std::vector<std::string>({"NSStringPboardType", "text/plain"}), Types());
    Object* const string = Send<Object*>(m_Pasteboard, Sel("stringForType:"), Platform::Cocoa::NSStringPboardType());
    ASSERT_NE(nullptr, string);
    EXPECT_STREQ("from the other program", Send<char const*>(string, Sel("UTF8String")));
    EXPECT_EQ(std::optional<std::string>("plain"), Data("text/plain"));
    EXPECT_EQ(std::nullopt, Data("Mine"));
}

TEST_F(X11ClipboardTest, ALargePresetDocumentCrossesInPartsBothWays)
{
    if (!IsReady())
        return;
    std::string const document = MakeLargeDocument();
    char const* const type = "_HarrowAudio_-[Preset_Vendor_Chorus_]-";
    Declare(type);
    ASSERT_TRUE(SetData(type, document));
    std::optional<Bytes> const read = m_Peer->Read(type);
    ASSERT_TRUE(read.has_value());
    // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of text.
    EXPECT_TRUE(ToBytes(document) == *read);

    // The reversed text has the same length but other content, so an answer from the old local
    // copy cannot pass for the peer's data.
    std::string reversed(document.rbegin(), document.rend());
    // Read at once: no pass has seen the notice that the selection went.
    m_Peer->Own({{type, ToBytes(reversed)}});
    std::optional<std::string> const pasted = Data(type);
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ(reversed.size(), pasted->size());
    EXPECT_TRUE(reversed == *pasted);
}

// Once the image's last editor closed, the host runs no pass while the effect stays: another
// program's paste is still answered, within a second, and again by the passes once an editor
// opens.
TEST_F(X11ClipboardTest, TextCopiedInAnEditorIsReadByAnotherClientAfterTheEditorClosed)
{
    if (!IsReady())
        return;
    Platform::Cocoa::IWindowSystem* const system = GetX11TestSystem();
    // The host's effEditOpen and effEditClose hold the GUI lock, which the answering thread
    // only tries, while they open and close the editor's surface.
    auto const open = [&]
    {
        Platform::Cocoa::CGUILock const lock;
        return system->OpenHostSurface(m_Host->GetParent());
    };
    auto const close = [](std::unique_ptr<Platform::Cocoa::IHostSurface>& surface)
    {
        Platform::Cocoa::CGUILock const lock;
        surface.reset();
    };
    std::unique_ptr<Platform::Cocoa::IHostSurface> editor = open();
    ASSERT_NE(nullptr, editor);
    Declare("NSStringPboardType");
    ASSERT_EQ(Platform::ObjC::kYes, Send<ObjCBool>(m_Pasteboard, Sel("setString:forType:"), String("3"),
                                                   Platform::Cocoa::NSStringPboardType()));
    close(editor);
    // The plain Read would make passes and so hide whether anything answers without them. The same
    // text is then read again by way of the passes, after an editor has been reopened.
    EXPECT_EQ(std::optional<Bytes>(ToBytes("3")), m_Peer->ReadWithoutPasses("UTF8_STRING", std::chrono::seconds(1)));

    editor = open();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(std::optional<Bytes>(ToBytes("3")), m_Peer->Read("UTF8_STRING"));
    // The other program's copy leaves the image nothing to answer for once the editor closes.
    m_Peer->Own({{"UTF8_STRING", ToBytes("theirs")}});
    EXPECT_TRUE(RunUntilTrue([&] { return system->GetClipboard()->GetOwnedContents() == nullptr; }));
    close(editor);
}

// Another program hands 70 MB over in parts, as a large copy in an editor does: a paste into a
// field waits for none of it (the field is as it was when paste: returns), then the passes read
// what the field takes, a megabyte, and end there, leaving the rest unread.
TEST_F(X11ClipboardTest, APasteIntoAFieldOfSeventyMegabytesInPartsReadsWhatTheFieldTakesAndEnds)
{
    if (!IsReady())
        return;
    std::size_t constexpr kMegabyte = std::size_t{1} << 20U;
    Bytes digits(70 * kMegabyte);
    // The digits repeat every 10 bytes, and 65536 leaves a remainder of 6, so a part that is lost
    // or doubled shifts all digits after it and the comparison fails.
    for (std::size_t index = 0; index < digits.size(); ++index)
        digits[index] = static_cast<unsigned char>('0' + index % 10);
    m_Peer->Own({{"UTF8_STRING", digits}});
    Object* const field = Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSTextField")),
                                        Sel("initWithFrame:"), Platform::ObjC::Rect{{0.0, 0.0}, {120.0, 23.0}});
    auto const text = [field]
    { return std::string(Send<char const*>(Send<Object*>(field, Sel("stringValue")), Sel("UTF8String"))); };
    Send<void>(field, Sel("paste:"), static_cast<Object*>(nullptr));
    EXPECT_EQ("", text());
    EXPECT_TRUE(RunUntilTrue([&] { return !text().empty(); }));
    // A megabyte is 16 parts of 65536 bytes. The bound at the end allows two more, 1179648 bytes
    // in all, out of the 73400320 on offer, so reading on to the end would be noticed.
    std::string const pasted = text();
    ReleaseObject(field);
    EXPECT_EQ(kMegabyte, pasted.size());
    EXPECT_TRUE(std::equal(pasted.begin(), pasted.end(), digits.begin()));
    // The parts taken, and the one that the owner sent on as the last of them was taken.
    EXPECT_LE(m_Peer->GetBytesSent(), kMegabyte + 2 * CClipboardPeer::kPartSize);
}

TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersGivesNilAfterTheTimeOut)
{
    if (!IsReady())
        return;
    m_Peer->Own({{"UTF8_STRING", ToBytes("never sent")}}, true);
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(nullptr, Send<Object*>(m_Pasteboard, Sel("stringForType:"), Platform::Cocoa::NSStringPboardType()));
    auto const waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the read really waited for the owner instead of giving up at
    // once. The upper one leaves no room for two waits of a second each in a row.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::milliseconds(1900));
}

TEST_F(X11ClipboardTest, ReadingWhileThePasteboardOwnsTheSelectionAnswersLocally)
{
    if (!IsReady())
        return;
    Declare("Mine");
    ASSERT_TRUE(SetData("Mine", "local"));
    // The other program stays silent: an answer can only come from the local copy.
    EXPECT_EQ(std::vector<std::string>({"Mine"}), Types());
    EXPECT_EQ(std::optional<std::string>("local"), Data("Mine"));
    // Asks the server itself who owns the selection: some window must, and it must be one that is
    // not mapped and so never appears on the screen.
    Window const owner = XGetSelectionOwner(m_Display, XInternAtom(m_Display, "CLIPBOARD", False));
    EXPECT_NE(static_cast<Window>(None), owner);
    XWindowAttributes const attributes = m_Host->GetAttributes(owner);
    EXPECT_EQ(IsUnmapped, attributes.map_state);
}
}
}
}
