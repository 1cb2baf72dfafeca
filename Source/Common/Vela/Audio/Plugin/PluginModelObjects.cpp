/*
 * Publishes the engine objects of a connections table in a skin model under textual identifiers
 * such as "dsp.input0" or "midi.input0.cc". For most objects the exposure is first asked whether
 * the identifier is referenced, and what nobody refers to is not created. Engine objects are
 * mostly reached through timer proxies, which take their timer from the model; proxies, wrappers
 * and event subscriptions are handed to the model, so they outlive the builder that made them.
 * Changes of inputs and MIDI settings run the caller's commands, while outputs are published
 * read-only and run none.
 */
#include "Vela/Audio/Plugin/PluginModelObjects.h"

#include "Vela/Audio/DSP/IProcessInfo.h"
#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Core/CoreUtilities/CCallbackHelper.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/TCaptureObjectTimerProxy.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"
#include "Vela/DataModel/TimerProxyPauseSwitches.h"
#include "Vela/Runtime/CDynamicObject.h"
#include "Vela/Runtime/Guids.h"

#include <climits>
#include <cstdio>
#include <limits>
#include <string>

namespace Vela::Audio::Plugin
{
namespace
{
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

template <class Source, class Value>
using TConstValueWrapper =
    DataModel::TConstCaptureValueWrapper<Source, IConstParamInfo, CParamInfo, Value, Core::IEventProvider>;
// The writable counterpart for one value of a MIDI setting, reached through a getter and setter
// pair.
template <class Value>
using TSettingWrapper =
    DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, Value, Value, Core::IEventProvider>;

// Stands in for the answer of an absent exposure. It must not be zero, because zero makes the rows
// below skip an object.
constexpr int kAllReferences = 7;

// The pattern must hold exactly one %d. The longest text before the number is 19 characters and an
// int needs at most 11, so the patterns used here fit the buffer without being cut.
std::string FormatIdentifier(char const* pattern, int index)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, index);
    return buffer;
}

// For descriptions without a text conversion: the two pointers stay null. The on/off setting below
// needs one and therefore builds its CParamInfo directly.
CParamInfo MakeInfo(int type, char const* name, char const* unit, double min, double max, double defaultValue)
{
    return CParamInfo(type, name, unit, "", nullptr, nullptr, min, max, defaultValue);
}

// One call of CreatePluginModelObjects: the exposure queries and what every row does with
// the model.
class CPluginObjectsBuilder
{
public:
    // Exposure and commands may be null; the model may not, as its timer provider is read here.
    // The builder owns none of them and is needed only while the objects are being created.
    CPluginObjectsBuilder(AppEngine::ISkinModel& model, AppEngine::ISkinModelExposure* exposure,
                          Core::ICommand* changedCommand, Core::ICommand* stateChangedCommand)
        : m_Model(model)
        , m_Exposure(exposure)
        , m_TimerProvider(model.GetTimerProvider())
        , m_ChangedCommand(changedCommand)
        , m_StateChangedCommand(stateChangedCommand)
    {
    }

    int ParamFlags(char const* identifier) const
    {
        return m_Exposure == nullptr ? kAllReferences : m_Exposure->GetParamReferenceFlags(identifier);
    }

    int CurveFlags(char const* identifier) const
    {
        return m_Exposure == nullptr ? kAllReferences : m_Exposure->GetCurveReferenceFlags(identifier);
    }

    int SurfaceFlags(char const* identifier) const
    {
        return m_Exposure == nullptr ? kAllReferences : m_Exposure->GetSurfaceReferenceFlags(identifier);
    }

    // The general query, used for strings and custom properties, which have no query of their own
    // as parameters, curves and surfaces do.
    int ObjectFlags(char const* identifier) const
    {
        return m_Exposure == nullptr ? kAllReferences : m_Exposure->GetReferenceFlags(identifier);
    }

    template <class Object>
    void Own(Object* object)
    {
        // The adapter gives objects of unrelated classes one common form, so that the model can
        // keep them all and destroy them later.
        m_Model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<Object>(object));
    }

    void Attach(Core::IValueChangedEventProvider& object, Core::ICommand* command)
    {
        // A null command means no subscription at all. Otherwise the helper ties the command to
        // the object's event and has to stay alive for as long as the command should run, so the
        // model keeps it.
        if (command != nullptr)
            Own(new CoreUtilities::CCallbackHelper(&object.GetValueChangedEventProvider(), command));
    }

    // With stateChanged false a change still runs the changed command but not the state command;
    // two-state input parameters are attached this way.
    void AttachInputCommands(Core::IValueChangedEventProvider& object, bool stateChanged)
    {
        Attach(object, m_ChangedCommand);
        if (stateChanged)
            Attach(object, m_StateChangedCommand);
    }

    // A read-only engine value behind a read-only parameter timer proxy.
    template <class Value>
    void AddSingleValue(char const* identifier, Core::TIConstValue<Value>* source, CParamInfo const& info)
    {
        if (source == nullptr)
            return;
        int const flags = ParamFlags(identifier);
        if (flags == 0)
            return;
        // The wrapper makes a plain value look like a parameter: it reads through GetValue and
        // passes on the source's change event. The description is filled in before the proxy is
        // built on it.
        auto* const wrapper = new TConstValueWrapper<Core::TIConstValue<Value>, Value>(
            source, &Core::TIConstValue<Value>::GetValue, &source->GetValueChangedEventProvider());
        wrapper->GetWritableInfo() = info;
        // The proxy goes to the model under its identifier, but the wrapper behind it needs an
        // owner too, as the proxy merely refers to it.
        Own(wrapper);
        m_Model.AddConstParamTimerProxy(identifier, new CConstCaptureParamTimerProxy(wrapper, m_TimerProvider), flags,
                                        true);
    }

    // Every entry of one engine vector with its pause switch. The count is read before every
    // index: the engine may change it.
    template <class Vector, class MakeProxy>
    void AddVectorRow(char const* pattern, Vector* vector, int (CPluginObjectsBuilder::*query)(char const*) const,
                      MakeProxy makeProxy)
    {
        if (vector == nullptr)
            return;
        for (int i = 0; i < vector->GetCount(); ++i)
        {
            std::string const identifier = FormatIdentifier(pattern, i);
            // For the pattern "dsp.input%d" and index 2 the pair is "dsp.input2" and
            // "dsp.input2.paused".
            std::string const pausedIdentifier = identifier + ".paused";
            // The object's own query depends on the kind of row, which is why it comes in as a
            // member pointer. The pause switch is published as a parameter whatever it pauses, so
            // it is looked up with ParamFlags.
            int const flags = (this->*query)(identifier.c_str());
            int const pausedFlags = ParamFlags(pausedIdentifier.c_str());
            // Both must be zero to skip the entry. When only the pause switch is referenced, the
            // proxy is still made, with flags 0, because the switch needs something to act on.
            if (flags == 0 && pausedFlags == 0)
                continue;
            // makeProxy registers the proxy with the model and returns a reference to it. It has
            // to run before the switch is created, since the switch works on that proxy; release()
            // then hands the switch to the model.
            auto& pausable = makeProxy(identifier.c_str(), vector->GetAt(i), flags);
            if (pausedFlags != 0)
                m_Model.AddParamWrapper(pausedIdentifier.c_str(),
                                        DataModel::CreatePauseSwitch(pausable, identifier.c_str()).release(),
                                        pausedFlags, true);
        }
    }

    // A MIDI setting's value behind a writable parameter timer proxy, with the input
    // commands and the setting list's own command.
    template <class Value>
    void AddSettingValue(char const* identifier, IMIDICCSetting& setting, Value (IMIDICCSetting::*getter)() const,
                         void (IMIDICCSetting::*setter)(Value), CParamInfo const& info, Core::ICommand* settingCommand)
    {
        // Nothing is created for an unreferenced value, so its commands are not attached either:
        // an edit of the setting made elsewhere then runs no command from here.
        int const flags = ParamFlags(identifier);
        if (flags == 0)
            return;
        auto* const wrapper =
            new TSettingWrapper<Value>(&setting, getter, setter, nullptr, nullptr, &setting.GetChangedEventProvider());
        wrapper->GetWritableInfo() = info;
        Own(wrapper);
        auto* const proxy = new CCaptureParamTimerProxy(wrapper, m_TimerProvider);
        m_Model.AddParamTimerProxy(identifier, proxy, flags, true);
        // The commands listen to the proxy and not to the setting itself. With all three commands
        // given, one setting's five values get up to 15 subscriptions, three for each value.
        AttachInputCommands(*proxy, true);
        Attach(*proxy, settingCommand);
    }

    // The settings follow the parameters' order; a setting without a parameter gets an
    // unnamed real description.
    template <class Params>
    void AddSettings(char const* prefix, Containers::IVector<IMIDICCSetting>& settings, Params* params,
                     Core::ICommand* settingCommand)
    {
        for (int i = 0; i < settings.GetCount(); ++i)
        {
            IMIDICCSetting& setting = settings.GetAt(i);
            std::string const base = FormatIdentifier(prefix, i);
            // A copy, so the names and ranges below can be derived from it without touching the
            // parameter's own description. The index test covers a parameter list shorter than the
            // settings list.
            CParamInfo const paramInfo =
                params != nullptr && i < params->GetCount() ? CParamInfo(params->GetAt(i).GetInfo()) : CParamInfo();
            char const* const paramName = paramInfo.GetName();
            // A std::string must not be built from a null pointer, so a missing name becomes empty
            // and the labels are then just " Channel", " CC" and so on. A parameter named "Cutoff"
            // gives "Cutoff Channel" and "Cutoff CC".
            std::string const name = paramName != nullptr ? paramName : "";
            using DataModel::Objects::kParamTypeBoolean;
            using DataModel::Objects::kParamTypeInteger;
            // The range starts at 0 here, whereas the channel of the last received message below
            // starts at 1.
            AddSettingValue<int>(
                (base + ".channel").c_str(), setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                MakeInfo(kParamTypeInteger, (name + " Channel").c_str(), "", 0, 16, 0), settingCommand);
            AddSettingValue<int>((base + ".cc").c_str(), setting, &IMIDICCSetting::GetNumber,
                                 &IMIDICCSetting::SetNumber,
                                 MakeInfo(kParamTypeInteger, (name + " CC").c_str(), "", 0, 127, 65), settingCommand);
            // Min and max are values of the parameter itself, so both take over its description
            // and change only the name.
            CParamInfo rangeInfo(paramInfo);
            rangeInfo.SetName((name + " min").c_str());
            AddSettingValue<double>((base + ".min").c_str(), setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                                    rangeInfo, settingCommand);
            // The object can be renamed and used again because AddSettingValue has already
            // assigned the description to the wrapper's own copy.
            rangeInfo.SetName((name + " max").c_str());
            AddSettingValue<double>((base + ".max").c_str(), setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                                    rangeInfo, settingCommand);
            CParamInfo enabledInfo(kParamTypeBoolean, (name + " Enabled").c_str(), "", "",
                                   new DataModel::Objects::CEnumToText("Off;On", 0), nullptr, 0, 1, 0);
            AddSettingValue<bool>((base + ".enabled").c_str(), setting, &IMIDICCSetting::IsMIDIEnabled,
                                  &IMIDICCSetting::SetMIDIEnabled, enabledInfo, settingCommand);
        }
    }

    void AddMIDIObjects(IPluginGUIConnections& connections, Core::ICommand* inputCommand, Core::ICommand* outputCommand)
    {
        IMIDIController* const controller = connections.GetMIDIController();
        // Without a controller neither the last message nor any setting is published.
        if (controller == nullptr)
            return;
        // One proxy serves the channel, the number and the refresh time below, so the three come
        // from the same message object. It is created whether or not any of them is referenced.
        auto* const message = new CConstMIDICCMessageTimerProxy(controller->GetCCMessage(), *m_TimerProvider);
        Own(message);
        auto* const lastMessage = new Runtime::CDynamicObject();
        // The false leaves the message with the model, which already owns it through Own; a second
        // owner here would destroy it twice.
        lastMessage->AddProperty(new Core::TOwnership<Core::IRefreshTime>(message, false),
                                 Runtime::InterfaceGuid::IRefreshTime);
        // Added without asking the exposure, unlike the values around it.
        m_Model.GetAllObjects().Add("midi.last_message", lastMessage, true);

        using DataModel::Objects::kParamTypeInteger;
        AddMessageValue("midi.last_message.channel", *message, &IConstMIDICCMessage::GetChannel,
                        MakeInfo(kParamTypeInteger, "Channel", "", 1, 16, 1));
        AddMessageValue("midi.last_message.cc", *message, &IConstMIDICCMessage::GetNumber,
                        MakeInfo(kParamTypeInteger, "CC", "", 0, 127, 0));

        // The "%d" is filled with the setting's index and the value's name is appended, so the CC
        // number of the fourth input setting is "midi.input3.cc". Each list brings its own
        // command, which lets the caller tell input edits from output edits.
        AddSettings("midi.input%d", controller->GetInputSettings(), connections.GetInputParams(), inputCommand);
        AddSettings("midi.output%d", controller->GetOutputSettings(), connections.GetOutputParams(), outputCommand);
    }

    AppEngine::ISkinModel& GetModel() const { return m_Model; }

    System::ITimerProvider* GetTimerProvider() const { return m_TimerProvider; }

private:
    void AddMessageValue(char const* identifier, CConstMIDICCMessageTimerProxy& message,
                         int (IConstMIDICCMessage::*getter)() const, CParamInfo const& info)
    {
        int const flags = ParamFlags(identifier);
        if (flags == 0)
            return;
        // No timer proxy is put around this wrapper, because the message it reads is one already.
        // The wrapper itself goes to the model, so no separate Own call is needed as in
        // AddSingleValue.
        auto* const wrapper =
            new TConstValueWrapper<IConstMIDICCMessage, int>(&message, getter, &message.GetChangedEventProvider());
        wrapper->GetWritableInfo() = info;
        m_Model.AddConstParamWrapper(identifier, wrapper, flags, true);
    }

    AppEngine::ISkinModel& m_Model;
    AppEngine::ISkinModelExposure* m_Exposure;
    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_ChangedCommand;
    Core::ICommand* m_StateChangedCommand;
};

// The connected counts range up to the filter's list size when it is known.
double CountMaximum(Containers::IConstCount const* list)
{
    // An absent list gives INT_MAX, which a double holds exactly, so the range stays usable. A
    // filter with two inputs gives a range of 0 to 2.
    return list == nullptr ? static_cast<double>(INT_MAX) : static_cast<double>(list->GetCount());
}

// A writable template proxy is paused through its read-only base.
template <class Value, class Info, class Add>
DataModel::TConstCaptureObjectTimerProxy<Value, Info>& AddInputObject(
    CPluginObjectsBuilder& builder, char const* identifier, DataModel::TICaptureObjectFactory<Value, Info>& factory,
    int flags, Add add)
{
    // The model's adding method differs for each kind of object and is passed in as a member
    // pointer, which keeps the creation and attachment the same for curves, strings, surfaces and
    // properties.
    auto* const proxy = new DataModel::TCaptureObjectTimerProxy<Value, Info>(factory, builder.GetTimerProvider());
    (builder.GetModel().*add)(identifier, proxy, flags, true);
    // Always with the state command; the two-state exception exists only for parameters.
    builder.AttachInputCommands(*proxy, true);
    return *proxy;
}

template <class Value, class Info, class Add>
DataModel::TConstCaptureObjectTimerProxy<Value, Info>& AddOutputObject(
    CPluginObjectsBuilder& builder, char const* identifier,
    DataModel::TIConstCaptureObjectFactory<Value, Info>& factory, int flags, Add add)
{
    // No commands are attached: the value comes from the engine, so a change of it is no edit of
    // the plug-in's state.
    auto* const proxy = new DataModel::TConstCaptureObjectTimerProxy<Value, Info>(factory, builder.GetTimerProvider());
    (builder.GetModel().*add)(identifier, proxy, flags, true);
    return *proxy;
}
}

// Works through the connections entry by entry: single values, parameter rows, the other object
// rows, then MIDI. A null entry just leaves out its objects. Connections, exposure and builder are
// used during the call only, but the engine objects behind the proxies have to outlive the model's
// use of them.
void CreatePluginModelObjects(IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                              AppEngine::ISkinModelExposure* exposure, Core::ICommand* pluginObjectChangedCommand,
                              Core::ICommand* pluginStateChangedCommand, Core::ICommand* midiInputSettingChangedCommand,
                              Core::ICommand* midiOutputSettingChangedCommand)
{
    using AppEngine::ISkinModel;
    using Builder = CPluginObjectsBuilder;
    using DataModel::Objects::kParamTypeInteger;
    using DataModel::Objects::kParamTypeReal;
    Builder builder(model, exposure, pluginObjectChangedCommand, pluginStateChangedCommand);
    System::ITimerProvider* const timerProvider = model.GetTimerProvider();

    // The largest double serves as an upper limit for values that have no natural maximum.
    double const largest = std::numeric_limits<double>::max();
    builder.AddSingleValue<double>("dsp.sample_rate", connections.GetSampleRate(),
                                   MakeInfo(kParamTypeReal, "Sample Rate", "Hz", 0, largest, 0));
    builder.AddSingleValue<double>("dsp.max_block_size", connections.GetMaxBlockSize(),
                                   MakeInfo(kParamTypeReal, "Max Block Size", "samples", 0, largest, 0));
    // Needed only for the upper limits of the two counts; when it is null the counts are still
    // published, with the INT_MAX limit.
    DSP::IProcessInfo const* const processInfo = connections.GetProcessInfo();
    builder.AddSingleValue<int>("dsp.connected_inputs_count", connections.GetConnectedInputsCount(),
                                MakeInfo(kParamTypeInteger, "Connected Audio Inputs", "", 0,
                                         CountMaximum(processInfo != nullptr ? &processInfo->GetInputs() : nullptr),
                                         0));
    builder.AddSingleValue<int>("dsp.connected_outputs_count", connections.GetConnectedOutputsCount(),
                                MakeInfo(kParamTypeInteger, "Connected Audio Outputs", "", 0,
                                         CountMaximum(processInfo != nullptr ? &processInfo->GetOutputs() : nullptr),
                                         0));

    builder.AddVectorRow("dsp.input%d", connections.GetInputParams(), &Builder::ParamFlags,
                         [&](char const* identifier, auto& param, int flags) -> CCaptureParamTimerProxy&
                         {
                             auto* const proxy = new CCaptureParamTimerProxy(&param, timerProvider);
                             model.AddParamTimerProxy(identifier, proxy, flags, true);
                             // A two-state input runs only the general command; any other type
                             // also reports a changed plug-in state.
                             builder.AttachInputCommands(*proxy, param.GetInfo().GetType() !=
                                                                     DataModel::Objects::kParamTypeTwoState);
                             return *proxy;
                         });
    // Shared by two rows whose vectors hold different element types, hence the auto parameter. The
    // private outputs are writable objects in the connections table, yet this proxy publishes them
    // read-only like the ordinary outputs.
    auto const addConstParam = [&](char const* identifier, auto& param, int flags) -> CConstCaptureParamTimerProxy&
    {
        auto* const proxy = new CConstCaptureParamTimerProxy(&param, timerProvider);
        model.AddConstParamTimerProxy(identifier, proxy, flags, true);
        return *proxy;
    };
    builder.AddVectorRow("dsp.output%d", connections.GetOutputParams(), &Builder::ParamFlags, addConstParam);
    builder.AddVectorRow("dsp.private_output%d", connections.GetPrivateOutputParams(), &Builder::ParamFlags,
                         addConstParam);

    builder.AddVectorRow(
        "dsp.input_curve%d", connections.GetInputCurves(),
        &Builder::CurveFlags, [&](char const* identifier, auto& curve, int flags) -> auto& {
            // The auto& return type matters in these rows: with plain auto the lambda would return
            // a proxy by value, and the pause switch would not act on the one that the model
            // holds.
            return AddInputObject(builder, identifier, curve, flags, &ISkinModel::AddCurveTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.output_curve%d", connections.GetOutputCurves(),
        &Builder::CurveFlags, [&](char const* identifier, auto& curve, int flags) -> auto& {
            return AddOutputObject(builder, identifier, curve, flags, &ISkinModel::AddConstCurveTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.input_string%d", connections.GetInputStrings(),
        &Builder::ObjectFlags, [&](char const* identifier, auto& string, int flags) -> auto& {
            // Strings are looked up with the general object query, as are the custom properties
            // further down; curves and surfaces have their own.
            return AddInputObject(builder, identifier, string, flags, &ISkinModel::AddStringTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.output_string%d", connections.GetOutputStrings(),
        &Builder::ObjectFlags, [&](char const* identifier, auto& string, int flags) -> auto& {
            return AddOutputObject(builder, identifier, string, flags, &ISkinModel::AddConstStringTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.input_surface%d", connections.GetInputSurfaces(),
        &Builder::SurfaceFlags, [&](char const* identifier, auto& surface, int flags) -> auto& {
            return AddInputObject(builder, identifier, surface, flags, &ISkinModel::AddSurfaceTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.output_surface%d", connections.GetOutputSurfaces(),
        &Builder::SurfaceFlags, [&](char const* identifier, auto& surface, int flags) -> auto& {
            return AddOutputObject(builder, identifier, surface, flags, &ISkinModel::AddConstSurfaceTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.input_property%d", connections.GetInputCustomProperties(),
        &Builder::ObjectFlags, [&](char const* identifier, auto& property, int flags) -> auto& {
            return AddInputObject(builder, identifier, property, flags, &ISkinModel::AddCustomPropertyTimerProxy);
        });
    builder.AddVectorRow(
        "dsp.output_property%d", connections.GetOutputCustomProperties(),
        &Builder::ObjectFlags, [&](char const* identifier, auto& property, int flags) -> auto& {
            return AddOutputObject(builder, identifier, property, flags, &ISkinModel::AddConstCustomPropertyTimerProxy);
        });

    // The setting commands are used only here. They run in addition to the two general commands,
    // which the builder attaches to the settings as well.
    builder.AddMIDIObjects(connections, midiInputSettingChangedCommand, midiOutputSettingChangedCommand);
}
}
