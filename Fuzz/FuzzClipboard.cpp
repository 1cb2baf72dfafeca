// Clipboard text that another program offers, pasted as the editor pastes a preset into the
// chorus and as the plug-in host's menu pastes a hosted plug-in. The input's first line is the
// clipboard type, the rest its bytes. A paste either fails or takes: a pasted preset gives
// finite audio and copies and pastes into a new effect the same, and a pasted hosted plug-in
// copies and pastes the same.
#include "FuzzTargets.h"

#include "CShownHostWindow.h"
#include "FuzzSupport.h"
#include "HostedChorus.h"

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Vela/Audio/Plugin/IPackageInfo.h"
#include "Vela/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CObjectClipboard.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/MacOSX/CClipboard.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include <memory>
#include <string>
#include <vector>

namespace Fuzz
{
namespace
{
using Vela::Audio::PluginHost::IAudioPluginPropertyValue;

// The scope under which the editor copies and pastes its presets, so that only presets of one
// vendor, family and edition paste into each other.
std::string PresetScope(Vela::Audio::Plugin::IPluginGUIConnections const& connections)
{
    Vela::Audio::Plugin::IPackageInfo const* const package = connections.GetPackageInfo();
    Require(package != nullptr, "the chorus has its package information");
    auto text = [](char const* value) { return std::string(value != nullptr ? value : ""); };
    return "Preset_" + text(package->GetVendor()) + "_" + text(package->GetFamilyTitle()) + "_" +
           text(package->GetEdition());
}

Vela::Serialization::ISerializable& StateOf(VSTTestHost::CHostedPlugin& plugin)
{
    Vela::Serialization::ISerializable* const state = EffectOf(plugin).GetEngine().GetConnections().GetPluginState();
    Require(state != nullptr, "the chorus offers its state to its editor");
    return *state;
}

void PastePreset()
{
    std::unique_ptr<VSTTestHost::CHostedPlugin> const plugin = CreateStarted();
    std::string const scope = PresetScope(EffectOf(*plugin).GetEngine().GetConnections());
    Vela::Serialization::CObjectClipboard clipboard(Vela::System::CClipboard::GetInstance());
    if (!clipboard.PasteData(StateOf(*plugin), nullptr, scope.c_str()))
        return;
    Require(RendersFiniteAudio(*plugin), "a pasted preset gives finite audio");
    std::vector<char> const pasted = plugin->GetChunk(false);
    Require(clipboard.Clear() && clipboard.CopyData(StateOf(*plugin), nullptr, scope.c_str()),
            "a pasted preset copies");
    std::unique_ptr<VSTTestHost::CHostedPlugin> const copy = CreateStarted();
    Require(clipboard.PasteData(StateOf(*copy), nullptr, scope.c_str()), "a copied preset pastes");
    Require(copy->GetChunk(false) == pasted, "a pasted preset copies and pastes the same");
}

// The hosted plug-in's value as the property saves it.
std::string Printed(IAudioPluginPropertyValue const& value)
{
    Vela::Serialization::CXmlDataObject document("Value");
    value.SerializeTo(document);
    return PrintedText(document);
}

void PasteHostedPlugin()
{
    Vela::Serialization::CObjectClipboard clipboard(Vela::System::CClipboard::GetInstance());
    char const* const kind = Vela::Runtime::InterfaceGuid::IAudioPluginPropertyValue;
    std::unique_ptr<IAudioPluginPropertyValue> const value(
        static_cast<IAudioPluginPropertyValue*>(clipboard.CreatePastedObject(kind, nullptr)));
    if (value == nullptr || !clipboard.PasteData(*value, kind, nullptr))
        return;
    std::string const pasted = Printed(*value);
    Require(clipboard.Clear() && clipboard.CopyObject(*value, kind, nullptr), "a pasted hosted plug-in copies");
    std::unique_ptr<IAudioPluginPropertyValue> const copy(
        static_cast<IAudioPluginPropertyValue*>(clipboard.CreatePastedObject(kind, nullptr)));
    Require(copy != nullptr && clipboard.PasteData(*copy, kind, nullptr), "a copied hosted plug-in pastes");
    Require(Printed(*copy) == pasted, "a pasted hosted plug-in copies and pastes the same");
}
}

void FuzzClipboard(std::uint8_t const* data, std::size_t size)
{
    GetScratchFolder();
    Platform::Cocoa::CMemoryWindowSystem& windowSystem = GetMemoryWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    std::string const input(reinterpret_cast<char const*>(data), size);
    std::size_t const lineEnd = input.find('\n');
    if (lineEnd == std::string::npos)
        return;
    Platform::Cocoa::ClipboardContents contents;
    contents.m_Types.push_back(input.substr(0, lineEnd));
    contents.m_Data[contents.m_Types.front()].assign(input.begin() + static_cast<std::ptrdiff_t>(lineEnd) + 1,
                                                     input.end());

    windowSystem.GetMemoryClipboard().TakeForOtherProgram(contents);
    PastePreset();
    windowSystem.GetMemoryClipboard().TakeForOtherProgram(contents);
    PasteHostedPlugin();
    windowSystem.GetMemoryClipboard().TakeForOtherProgram({});
}
}
