#pragma once

#include "Vela/Serialization/IObjectClipboard.h"

#include <string>

namespace Vela::System
{
class IClipboard;
}

namespace Vela::Serialization
{
class CXmlDataObject;

// The object clipboard on a system clipboard (not owned). Data goes under the format
// "_HarrowAudio_-[" + scope + "]-" + kind as the compact text of a document with root
// "ClipboardData" (layout 0), its terminating NUL stored: the copied class identifier in
// "DataType" (CopyObject only), the object's values under "Data". Formats of other programs
// are never read; pasted text is parsed as any outside XML, and only classes registered under
// the requested interface are created.
// Thread: GUI.
class CObjectClipboard : public virtual IObjectClipboard
{
public:
    explicit CObjectClipboard(Vela::System::IClipboard& clipboard);

    bool Clear() override;
    bool CopyObject(ITypeSerializable const& object, char const* kind, char const* scope) override;
    bool CopyData(ISerialize const& object, char const* kind, char const* scope) override;
    bool IsDataAvailable(char const* kind, char const* scope) override;
    bool IsObjectAvailable(char const* interfaceId, char const* scope) override;
    bool PasteData(IDeSerialize& object, char const* kind, char const* scope) override;
    void* CreatePastedObject(char const* interfaceId, char const* scope) override;

private:
    bool Copy(ISerialize const& object, char const* dataType, char const* kind, char const* scope);
    // The first format of ours that fits the scope and matches the kind; false when none does.
    bool FindFormat(char const* kind, char const* scope, std::string& format);
    // The document under the format; false when the data is absent or no document.
    bool ReadDocument(std::string const& format, CXmlDataObject& document);
    // The "DataType" of the document under the format.
    bool ReadDataType(std::string const& format, std::string& dataType);

    Vela::System::IClipboard& m_Clipboard;
};
}
