#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "Vela/Audio/PluginHost/CHostedParamsMapping.h"
#include "Vela/Runtime/Guids.h"

#include <string>
#include <utility>

namespace Vela::Audio::PluginHost
{
namespace
{
using Self = CLoadAudioPluginAction;
namespace Guid = Runtime::InterfaceGuid;

char const* const kNoPlugin = "No Plug-in";
char const* const kPluginMissing = "Plug-In Missing!";
char const* const kPluginPropertyPrefix = "dsp.input_property";
// Where the editor window goes when no position is stored: the centre.
double constexpr kNoPosition = 9999999.0;

// The number in the identifier once every "dsp.input_property" is taken out; -1 without one.
int ReadPluginPropertyIndex(Core::CCharString const& identifier)
{
    Core::CCharString digits(identifier);
    digits.Replace(kPluginPropertyPrefix, "");
    int index = -1;
    return digits.ToInt(index) ? index : -1;
}

// The looked-up identifier's object as the interface of that kind, reporting what failed.
template <class Interface>
Interface* Find(AppEngine::IAppModelConnect& connection, Core::IMessageLog* log, Core::CCharString const& identifier,
                char const* interfaceGuid)
{
    Runtime::IDynamicObject* const object = connection.GetObject(identifier.GetString());
    if (object == nullptr)
    {
        if (log != nullptr)
            log->AddMessage(
                Core::IMessageLog::kError,
                (std::string(identifier.GetString()) + ": Unknown identifier (object does not exist).").c_str(), 0);
        return nullptr;
    }
    auto* const found = static_cast<Interface*>(object->GetProperty(interfaceGuid));
    if (found == nullptr && log != nullptr)
        log->AddMessage(
            Core::IMessageLog::kError,
            (std::string(identifier.GetString()) + ": Unknown " + "object" + " identifier (wrong object type).")
                .c_str(),
            0);
    return found;
}

// Only a text that names something is looked up.
template <class Interface>
Interface* FindOptional(AppEngine::IAppModelConnect& connection, Core::IMessageLog* log,
                        Core::CCharString const& identifier, char const* interfaceGuid)
{
    return identifier.GetLength() > 0 ? Find<Interface>(connection, log, identifier, interfaceGuid) : nullptr;
}

template <class Interface>
std::vector<Interface*> FindAll(AppEngine::IAppModelConnect& connection, Core::IMessageLog* log,
                                std::vector<Core::CCharString> const& identifiers, char const* interfaceGuid)
{
    std::vector<Interface*> found;
    for (Core::CCharString const& identifier : identifiers)
        found.push_back(Find<Interface>(connection, log, identifier, interfaceGuid));
    return found;
}

template <class Object>
void Subscribe(Object* object, Core::ICommand& command)
{
    if (object != nullptr)
        object->GetValueChangedEventProvider().AddCommand(&command);
}

template <class Object>
void Unsubscribe(Object* object, Core::ICommand& command)
{
    if (object != nullptr)
        object->GetValueChangedEventProvider().RemoveCommand(&command);
}

IAudioPluginPropertyValue const* GetPluginValue(CLoadAudioPluginAction::CProperty const* property)
{
    if (property == nullptr)
        return nullptr;
    return static_cast<IAudioPluginPropertyValue const*>(
        property->GetValue().GetConstProperty(Guid::IAudioPluginPropertyValue));
}
}

CLoadAudioPluginAction::CLoadAudioPluginAction(CIdentifiers identifiers, CLoadAudioPluginReferences const& references)
    : m_Ids(std::move(identifiers))
    , m_Mapping(std::make_unique<CHostedParamsMapping>(references))
    , m_References(references)
{
}

CLoadAudioPluginAction::~CLoadAudioPluginAction() = default;

Core::IMessageLog* CLoadAudioPluginAction::SetMessageLog(Core::IMessageLog* log)
{
    return std::exchange(m_MessageLog, log);
}

bool CLoadAudioPluginAction::Link(AppEngine::IAppModelConnect& connection)
{
    Unlink();
    m_ThreadInvoker.store(connection.GetThreadInvoker());
    Core::IMessageLog* const log = m_MessageLog;

    m_PluginProperty = Find<CProperty>(connection, log, m_Ids.m_PluginPropertyId, Guid::TICaptureObjectCustomProperty);
    m_PluginPropertyIndex = ReadPluginPropertyIndex(m_Ids.m_PluginPropertyId);
    m_SampleRateParam = Find<CConstParam>(connection, log, m_Ids.m_SampleRateParamId, Guid::TIConstCaptureObjectParam);
    m_MaxBlockSizeParam =
        Find<CConstParam>(connection, log, m_Ids.m_MaxBlockSizeParamId, Guid::TIConstCaptureObjectParam);
    m_InputsCountParam =
        Find<CConstParam>(connection, log, "dsp.connected_inputs_count", Guid::TIConstCaptureObjectParam);
    m_OutputsCountParam =
        Find<CConstParam>(connection, log, "dsp.connected_outputs_count", Guid::TIConstCaptureObjectParam);
    m_AliveParam = Find<CConstParam>(connection, log, "alive", Guid::TIConstCaptureObjectParam);
    m_PluginNameString =
        FindOptional<CString>(connection, log, m_Ids.m_PluginNameStringId, Guid::TICaptureObjectString);
    m_PluginErrorParam = FindOptional<CParam>(connection, log, m_Ids.m_PluginErrorParamId, Guid::TICaptureObjectParam);
    m_PluginLoadedParam =
        FindOptional<CParam>(connection, log, m_Ids.m_PluginLoadedParamId, Guid::TICaptureObjectParam);
    m_PluginBypassParam =
        FindOptional<CParam>(connection, log, m_Ids.m_PluginBypassParamId, Guid::TICaptureObjectParam);
    m_ShowEditorParam = FindOptional<CParam>(connection, log, m_Ids.m_ShowEditorParamId, Guid::TICaptureObjectParam);
    m_EditorHPositionParam =
        FindOptional<CParam>(connection, log, m_Ids.m_EditorHPositionParamId, Guid::TICaptureObjectParam);
    m_EditorVPositionParam =
        FindOptional<CParam>(connection, log, m_Ids.m_EditorVPositionParamId, Guid::TICaptureObjectParam);
    m_TrackUndoParam = FindOptional<CParam>(connection, log, m_Ids.m_TrackUndoParamId, Guid::TICaptureObjectParam);
    // Only read: the folder where the file dialog starts.
    m_VstPathString = FindOptional<CString>(connection, log, m_Ids.m_VstPathStringId, Guid::TICaptureObjectString);
    m_MappingProperty =
        FindOptional<CProperty>(connection, log, m_Ids.m_MappingPropertyId, Guid::TICaptureObjectCustomProperty);
    CHostedParamsMapping::CBindings mapping;
    mapping.m_PluginProperty = m_PluginProperty;
    mapping.m_PluginPropertyIndex = m_PluginPropertyIndex;
    mapping.m_MappingProperty = m_MappingProperty;
    mapping.m_MessageString =
        FindOptional<CString>(connection, log, m_Ids.m_MessageStringId, Guid::TICaptureObjectString);
    mapping.m_Controls = FindAll<CParam>(connection, log, m_Ids.m_MappingParameterIds, Guid::TICaptureObjectParam);
    mapping.m_NameStrings =
        FindAll<CString>(connection, log, m_Ids.m_MappingNameStringIds, Guid::TICaptureObjectString);
    mapping.m_EnabledParams =
        FindAll<CParam>(connection, log, m_Ids.m_MappingEnabledParamIds, Guid::TICaptureObjectParam);
    mapping.m_ThreadInvoker = connection.GetThreadInvoker();
    m_Mapping->Bind(std::move(mapping));

    if (m_PluginProperty != nullptr)
    {
        Subscribe(m_PluginProperty, m_PluginPropertyCommand);
        OnPluginPropertyChanged();
    }
    if (m_MappingProperty != nullptr)
    {
        Subscribe(m_MappingProperty, m_MappingPropertyCommand);
        m_Mapping->ApplyMapping();
    }
    Subscribe(m_TrackUndoParam, m_TrackUndoCommand);
    Subscribe(m_PluginBypassParam, m_BypassCommand);
    return m_PluginProperty != nullptr && m_SampleRateParam != nullptr && m_AliveParam != nullptr;
}

void CLoadAudioPluginAction::Unlink()
{
    Unsubscribe(m_PluginProperty, m_PluginPropertyCommand);
    Unsubscribe(m_MappingProperty, m_MappingPropertyCommand);
    Unsubscribe(m_TrackUndoParam, m_TrackUndoCommand);
    Unsubscribe(m_PluginBypassParam, m_BypassCommand);

    m_PluginProperty = nullptr;
    m_SampleRateParam = nullptr;
    m_MaxBlockSizeParam = nullptr;
    m_InputsCountParam = nullptr;
    m_OutputsCountParam = nullptr;
    m_PluginErrorParam = nullptr;
    m_PluginLoadedParam = nullptr;
    m_PluginBypassParam = nullptr;
    m_ShowEditorParam = nullptr;
    m_EditorHPositionParam = nullptr;
    m_EditorVPositionParam = nullptr;
    m_TrackUndoParam = nullptr;
    m_AliveParam = nullptr;
    m_MappingProperty = nullptr;

    CloseEditorWindow(true);
    m_ThreadInvoker.store(nullptr);
    // Its listeners go at once; what they queued does nothing.
    m_Mapping->Unbind();
    ReleasePlugin();

    m_PluginNameString = nullptr;
    m_VstPathString = nullptr;
}

void CLoadAudioPluginAction::Execute() {}

void CLoadAudioPluginAction::OnPluginPropertyChanged()
{
    bool const editorWanted =
        m_ShowEditorParam != nullptr ? m_ShowEditorParam->GetValue() != 0.0 : IsEditorWindowOpen();

    IAudioPluginPropertyValue const* const value = GetPluginValue(m_PluginProperty);
    IAudioPluginPropertyValue::CPluginHolder* const holder = value != nullptr ? value->GetPlugin() : nullptr;
    if (holder != nullptr && holder == m_Plugin)
        return;

    if (m_Plugin != nullptr)
    {
        if (m_EditorWindow != nullptr && holder == nullptr)
        {
            CloseEditorWindow(true);
            WriteParamCaptured(m_EditorHPositionParam, kNoPosition);
            WriteParamCaptured(m_EditorVPositionParam, kNoPosition);
            // As a close of the window by the user: one edit of the skin.
            Core::ICapture* const skin = m_ShowEditorParam != nullptr ? m_References.m_SkinCapture : nullptr;
            if (skin != nullptr)
                skin->BeginCapture();
            WriteParamCaptured(m_ShowEditorParam, 0.0);
            if (skin != nullptr)
                skin->EndCapture();
        }
        else if (m_EditorWindow != nullptr)
            m_EditorWindow->SetEditor(nullptr, nullptr, nullptr);
        ReleasePlugin();
    }

    if (value != nullptr && holder != nullptr)
    {
        m_Plugin = holder;
        m_Plugin->AddRef();
    }

    if (Plugin::IAudioPlugin* const plugin = GetLoadedPlugin())
    {
        SubscribeEditListeners(true);
        if (m_PluginNameString != nullptr)
            m_PluginNameString->SetValue(plugin->GetProductInfo().GetName());
        WriteParam(m_PluginErrorParam, 0.0);
        WriteParam(m_PluginBypassParam, plugin->GetAudioProcessor().IsBypassed() ? 1.0 : 0.0);
        if (m_Mapping->IsLearnMode())
            m_Mapping->StartLearning();
        m_Mapping->ApplyMapping();
    }
    else if (m_PluginProperty != nullptr)
    {
        bool const missing = value != nullptr;
        if (m_PluginNameString != nullptr)
            m_PluginNameString->SetValue(missing ? kPluginMissing : kNoPlugin);
        WriteParam(m_PluginErrorParam, missing ? 1.0 : 0.0);
        WriteParam(m_PluginBypassParam, 0.0);
    }
    WriteParam(m_PluginLoadedParam, GetLoadedPlugin() != nullptr ? 1.0 : 0.0);

    if (GetLoadedPlugin() == nullptr)
        return;
    if (editorWanted)
        ShowEditor(m_References.m_SkinWindow != nullptr ? m_References.m_SkinWindow->GetOwningWindow() : nullptr);
    else
        CloseEditorWindow(false);
}

void CLoadAudioPluginAction::OnMappingPropertyChanged()
{
    m_Mapping->ApplyMapping();
}

void CLoadAudioPluginAction::OnTrackUndoChanged()
{
    if (m_TrackUndoParam != nullptr)
        m_TrackUndo.store(m_TrackUndoParam->GetValue() != 0.0);
}

void CLoadAudioPluginAction::OnBypassChanged()
{
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    if (m_PluginBypassParam != nullptr && plugin != nullptr)
        plugin->GetAudioProcessor().SetBypass(m_PluginBypassParam->GetValue() != 0.0);
}

void CLoadAudioPluginAction::ReleasePlugin()
{
    m_Mapping->ReleasePlugin();
    if (m_Plugin != nullptr)
    {
        if (GetLoadedPlugin() != nullptr)
            SubscribeEditListeners(false);
        std::exchange(m_Plugin, nullptr)->Release();
    }
    // No listener of that plug-in runs any more: what its edits posted and what still waits
    // must not reach the next plug-in's gestures.
    m_Liveness = std::make_unique<System::CLivenessToken>();
    m_GestureDepth = 0;
    m_PendingChange = false;
}

void CLoadAudioPluginAction::SubscribeEditListeners(bool subscribe)
{
    Containers::IVector<Plugin::IAudioProcessor::CParam>& params = GetLoadedPlugin()->GetAudioProcessor().GetParams();
    for (int index = 0; index < params.GetCount(); ++index)
    {
        Plugin::IAudioProcessor::CParam& param = params.GetAt(index);
        if (subscribe)
        {
            param.GetBeginCaptureEventProvider().AddCommand(&m_BeginEditCommand);
            param.GetValueChangedEventProvider().AddCommand(&m_ChangedCommand);
            param.GetEndCaptureEventProvider().AddCommand(&m_EndEditCommand);
        }
        else
        {
            param.GetBeginCaptureEventProvider().RemoveCommand(&m_BeginEditCommand);
            param.GetValueChangedEventProvider().RemoveCommand(&m_ChangedCommand);
            param.GetEndCaptureEventProvider().RemoveCommand(&m_EndEditCommand);
        }
    }
}

Plugin::IAudioPlugin* CLoadAudioPluginAction::GetLoadedPlugin() const
{
    return m_Plugin != nullptr ? m_Plugin->GetValue() : nullptr;
}

bool CLoadAudioPluginAction::IsEditorWindowOpen() const
{
    return m_EditorWindow != nullptr && m_EditorWindow->IsCreated();
}

void CLoadAudioPluginAction::ShowEditor(Platform::ObjC::Object* parent)
{
    Plugin::IAudioPlugin* const plugin = GetLoadedPlugin();
    if (plugin == nullptr)
        return;
    if (m_EditorWindow == nullptr)
    {
        m_EditorWindow = std::make_unique<CPluginEditorWindow>();
        m_EditorWindow->SetTitlePrefix(m_Ids.m_DisplayPrefix);
    }
    m_EditorWindow->Show(false);
    m_EditorWindow->SetEditor(plugin->GetEditor(), &plugin->GetProductInfo(), parent);
    if (m_AliveParam == nullptr || m_AliveParam->GetValue() != 0.0)
        m_EditorWindow->Show(true);
}

void CLoadAudioPluginAction::CloseEditorWindow(bool deleteWindow)
{
    if (m_EditorWindow == nullptr)
        return;
    m_EditorWindow->Destroy();
    if (deleteWindow)
        m_EditorWindow.reset();
}

void CLoadAudioPluginAction::WriteParam(CParam* param, double value)
{
    if (param != nullptr)
        param->SetValue(value);
}

void CLoadAudioPluginAction::WriteParamCaptured(CParam* param, double value)
{
    if (param == nullptr)
        return;
    param->BeginCapture();
    param->SetValue(value);
    param->EndCapture();
}

void CLoadAudioPluginAction::OnPluginParamBeginEdit()
{
    if (m_TrackUndo.load())
        PostToGUIThread(&Self::BeginGesture);
}

void CLoadAudioPluginAction::OnPluginParamChanged()
{
    PostToGUIThread(&Self::NotifyStateChanged);
}

void CLoadAudioPluginAction::OnPluginParamEndEdit()
{
    if (m_TrackUndo.load())
        PostToGUIThread(&Self::EndGesture);
}

void CLoadAudioPluginAction::PostToGUIThread(void (CLoadAudioPluginAction::*member)())
{
    System::IThreadInvoker* const invoker = m_ThreadInvoker.load();
    if (invoker == nullptr)
        return;
    invoker->Post(new System::TGuardedCommand<Self>(m_Liveness->Watch(), Core::TCommand<Self>(member, this)), true);
}

void CLoadAudioPluginAction::BeginGesture()
{
    ++m_GestureDepth;
}

void CLoadAudioPluginAction::NotifyStateChanged()
{
    if (m_TrackUndo.load())
        m_PendingChange = true;
    if (m_References.m_StateChangedCommand != nullptr)
        m_References.m_StateChangedCommand->Execute();
}

void CLoadAudioPluginAction::EndGesture()
{
    if (m_GestureDepth > 0)
        --m_GestureDepth;
    if (m_GestureDepth != 0 || !m_PendingChange)
        return;
    m_PendingChange = false;
    if (!m_TrackUndo.load() || m_References.m_SkinCapture == nullptr)
        return;
    m_References.m_SkinCapture->BeginCapture();
    if (m_References.m_StateChangedCommand != nullptr)
        m_References.m_StateChangedCommand->Execute();
    m_References.m_SkinCapture->EndCapture();
}
}
