#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"

#include <map>
#include <memory>
#include <vector>

// The answers to other programs that go in parts (INCR) because they are larger than the server
// takes in one request. Internal to the X11 backend.
namespace Platform::Cocoa
{
class CX11RequestorTransfers;

// The largest property value one request may carry, with room for the request's own fields.
// Thread: GUI.
std::size_t GetLargestPart(Display* display);

// The requestor windows with transfers under way, each taking its parts as the requestor deletes
// the last one; a requestor that stops taking them loses its transfers after ten seconds.
// Thread: GUI, or the clipboard's answering thread holding the GUI lock.
class CX11OutgoingTransfers
{
public:
    explicit CX11OutgoingTransfers(CX11Connection& connection);
    ~CX11OutgoingTransfers();
    CX11OutgoingTransfers(CX11OutgoingTransfers const&) = delete;
    CX11OutgoingTransfers& operator=(CX11OutgoingTransfers const&) = delete;

    // False, starting nothing, for a window that is already one of ours or the host's: its
    // events cannot be taken from their target.
    bool Start(Window requestor, Atom property, Atom type, std::vector<unsigned char> data);
    bool IsRequestor(Window window) const { return m_Requestors.count(window) != 0; }
    // The event of a requestor window, as the connection would route it.
    void Route(XEvent const& event);
    // Called last by a requestor's event handler: it may go.
    void DropFinished();

private:
    CX11Connection& m_Connection;
    std::map<Window, std::unique_ptr<CX11RequestorTransfers>> m_Requestors;
};
}
