#pragma once

#include "CRecordingMessageLog.h"
#include "SkinUIFakes.h"
#include "Support/TestWindowSystem.h"
#include "Support/ValueText.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Vela::AppEngine::Testing
{
// The value as the parameter's own text.
inline std::string ParamText(ModelObjects::CConstParam const& param, double value)
{
    return Vela::Testing::ValueText(*param.GetInfo().GetValueToText(), value);
}

// What the element tests of a skin window's factory share: its elements handler, a recording
// root cell the tests may give it as its root, and the model, which records what the skin
// refers to.
class CSkinUIElementsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    CSkinUIElementsHandler& Handler() { return factory.GetElementsHandler(); }
    // Makes the root cell, of a fixed size, the handler's root cell.
    void UseRoot(Core::C2DSize const& size, bool lightMode)
    {
        root.SetAutoWidth(false);
        root.SetAutoHeight(false);
        root.SetFixedGroupSize(size);
        SetLightMode(lightMode);
    }
    void SetLightMode(bool lightMode)
    {
        CSkinUIElementsHandler::CHandlerState state;
        state.rootCell = &root;
        state.lightMode = lightMode;
        Handler().SetState(state);
    }
    ISkinModel& Model() { return window.m_SkinData.GetModel(); }
    void Reference(std::initializer_list<char const*> names)
    {
        for (char const* name : names)
            Model().GetExposure().AddReference(name);
    }
    ModelObjects::CConstParam* Find(char const* name)
    {
        return FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), name, false);
    }
    ModelObjects::CParam* FindWritable(char const* name)
    {
        return FindModelObject<ModelObjects::CParam>(Model().GetAllObjects(), name, false);
    }

    GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CSkinJournal journal;
    // Outlives the skin data, which detaches the cells it holds.
    CRecordingCell root{journal, "root"};
    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    CRecordingSkinWindow window{&log};
    CSkinUIFactory factory{&log, parser, window, GUI::CResourcesManager::GetInstance()};
};
}
