#pragma once

namespace Vela::Serialization
{
class IDeSerialize;
class ISerialize;
class ITypeSerializable;

// Objects copied to and pasted from the system clipboard as XML documents. Data is named by a
// scope (what the content is in the caller's terms) and a kind (a class or interface
// identifier, or nothing); a null scope or kind in a request matches any. Every text argument
// may be null.
// Thread: GUI.
class IObjectClipboard
{
public:
    // Empties the clipboard.
    virtual bool Clear() = 0;
    // Copies the object with its class identifier as data type, added to what the clipboard
    // holds; with a null kind the class identifier names the data.
    virtual bool CopyObject(ITypeSerializable const& object, char const* kind, char const* scope) = 0;
    // Copies the object without data type, added to what the clipboard holds.
    virtual bool CopyData(ISerialize const& object, char const* kind, char const* scope) = 0;
    // Whether data of the kind (or of a class registered under the interface it names) is there.
    virtual bool IsDataAvailable(char const* kind, char const* scope) = 0;
    // Whether an object that CreatePastedObject could make as the interface is there.
    virtual bool IsObjectAvailable(char const* interfaceId, char const* scope) = 0;
    // Reads the first matching data into the object.
    virtual bool PasteData(IDeSerialize& object, char const* kind, char const* scope) = 0;
    // A new object of the pasted data's class as the interface, owned by the caller and not
    // yet filled (PasteData does that); null when there is none or it cannot be made.
    virtual void* CreatePastedObject(char const* interfaceId, char const* scope) = 0;
    virtual ~IObjectClipboard() = default;
};
}
