/*
 * Sends large property values to other programs piece by piece, following the INCR protocol of the
 * ICCCM. One object per requestor window holds its unfinished transfers, keyed by property, and
 * listens for the deletions by which the requestor asks for more. Starting a transfer only
 * announces it; the data leaves in the event handler. Finished, dead and stalled requestors are
 * swept out whenever a transfer starts or a requestor's event has been handled.
 */
#include "Platform/Cocoa/X11/X11OutgoingTransfers.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace Platform::Cocoa
{
namespace
{
using Clock = std::chrono::steady_clock;

// A requestor that stops taking the parts of a transfer loses it after this long.
constexpr std::chrono::seconds kStalledTransfer{10};
}

std::size_t GetLargestPart(Display* display)
{
    // Xlib gives the limit in units of four bytes: 65535 units make 262140 bytes, less 64 for the
    // request's fields, 262076.
    return static_cast<std::size_t>(XMaxRequestSize(display)) * 4U - 64U;
}

// The parts of the large answers still going to one requestor window, one per property.
class CX11RequestorTransfers : public IX11EventTarget
{
public:
    struct Transfer
    {
        Atom m_Type = None;
        std::vector<unsigned char> m_Data;
        std::size_t m_Offset = 0;
    };

    CX11RequestorTransfers(CX11Connection& connection, CX11OutgoingTransfers& owner, Window window)
        : m_Connection(connection)
        , m_Owner(owner)
        , m_Window(window)
        , m_LastProgress(Clock::now())
    {
        // Registration routes the window's events here. Property changes report each part taken,
        // and structure events report the window's destruction.
        m_Connection.Register(m_Window, this);
        XSelectInput(m_Connection.GetDisplay(), m_Window, PropertyChangeMask | StructureNotifyMask);
    }
    ~CX11RequestorTransfers() override
    {
        m_Connection.Unregister(m_Window);
        // A destroyed window can no longer have its event selection reset.
        if (m_Dead || !m_Connection.IsAlive())
            return;
        CX11ErrorGuard const guard(m_Connection);
        XSelectInput(m_Connection.GetDisplay(), m_Window, NoEventMask);
    }
    CX11RequestorTransfers(CX11RequestorTransfers const&) = delete;
    CX11RequestorTransfers& operator=(CX11RequestorTransfers const&) = delete;

    void Start(Atom property, Atom type, std::vector<unsigned char> data)
    {
        // The announcement carries the total size as one 32-bit item, which Xlib expects in a
        // long. It is read before the data is moved away.
        long const size = static_cast<long>(data.size());
        m_Transfers[property] = Transfer{type, std::move(data), 0};
        XChangeProperty(m_Connection.GetDisplay(), m_Window, property, m_Connection.GetAtom("INCR"), 32,
                        PropModeReplace, reinterpret_cast<unsigned char const*>(&size), 1);
    }

    bool IsFinished() const
    {
        // The time of the last progress is shared by all transfers to this window, so a part taken
        // from one of them keeps the others alive too.
        return m_Dead || m_Transfers.empty() || Clock::now() - m_LastProgress > kStalledTransfer;
    }

    void HandleEvent(XEvent const& event) override;
    void MarkDead() override { m_Dead = true; }

private:
    CX11Connection& m_Connection;
    CX11OutgoingTransfers& m_Owner;
    Window const m_Window;
    std::map<Atom, Transfer> m_Transfers;
    Clock::time_point m_LastProgress;
    bool m_Dead = false;
};

CX11OutgoingTransfers::CX11OutgoingTransfers(CX11Connection& connection)
    : m_Connection(connection)
{
}

// Defined here, where CX11RequestorTransfers is complete, as the map's unique pointers need it to
// delete their objects.
CX11OutgoingTransfers::~CX11OutgoingTransfers() = default;

bool CX11OutgoingTransfers::Start(Window requestor, Atom property, Atom type, std::vector<unsigned char> data)
{
    DropFinished();
    auto found = m_Requestors.find(requestor);
    if (found == m_Requestors.end())
    {
        // Tested only for a window not in the map, because known requestors are registered
        // themselves.
        if (m_Connection.IsRegistered(requestor))
            return false;
        found =
            m_Requestors.emplace(requestor, std::make_unique<CX11RequestorTransfers>(m_Connection, *this, requestor))
                .first;
    }
    found->second->Start(property, type, std::move(data));
    return true;
}

void CX11OutgoingTransfers::Route(XEvent const& event)
{
    auto const found = m_Requestors.find(event.xany.window);
    if (found != m_Requestors.end())
        found->second->HandleEvent(event);
}

void CX11OutgoingTransfers::DropFinished()
{
    for (auto requestor = m_Requestors.begin(); requestor != m_Requestors.end();)
    {
        if (requestor->second->IsFinished())
            requestor = m_Requestors.erase(requestor);
        else
            ++requestor;
    }
}

void CX11RequestorTransfers::HandleEvent(XEvent const& event)
{
    if (event.type == DestroyNotify && event.xdestroywindow.window == m_Window)
        m_Dead = true;
    else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
    {
        // The requestor took the last part: the next one follows, the empty one ends.
        auto const found = m_Transfers.find(event.xproperty.atom);
        // The deletion concerns a property with no transfer under way.
        if (found == m_Transfers.end())
            return;
        Transfer& transfer = found->second;
        std::size_t const part =
            std::min(GetLargestPart(m_Connection.GetDisplay()), transfer.m_Data.size() - transfer.m_Offset);
        // With parts of 262076 bytes, 600000 bytes go as 262076, 262076, 75848 and then 0. The
        // empty part tells the requestor that the value is complete, and only then is the transfer
        // erased.
        XChangeProperty(m_Connection.GetDisplay(), m_Window, found->first, transfer.m_Type, 8, PropModeReplace,
                        transfer.m_Data.data() + transfer.m_Offset, int(part));
        transfer.m_Offset += part;
        m_LastProgress = Clock::now();
        if (part == 0)
            m_Transfers.erase(found);
    }
    // May destroy this object, so nothing may follow it.
    m_Owner.DropFinished();
}
}
