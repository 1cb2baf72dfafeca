/*
 * Checks what an engine writes when it saves its state and what a load then restores, resets or
 * leaves alone. The tests build an engine through the shared preset fixture, change parameters,
 * text, curve or MIDI settings, and load either a document the engine wrote itself or one put
 * together by hand with gaps in it. Small stream and object classes stand in for the other side of
 * serialization: one records key order and can refuse a write, the others produce partial input. A
 * document wrapped in CIncrementalView is applied as a difference, while a plain one puts the
 * inputs it lacks back to their defaults.
 */
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Support/CIncrementalView.h"
#include "Vela/Audio/Plugin/CInputMIDICCSetting.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IHistoryManager.h"

#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

// Keeps the names written at the top level, in order; child objects are written into a
// memory object and not looked at.
class CKeyOrderStream final : public IWriteDataStream
{
public:
    bool WriteBool(char const* name, bool const&) override { return Add(name); }
    bool WriteInt(char const* name, std::int32_t const&) override { return Add(name); }
    bool WriteFloat(char const* name, float const&) override { return Add(name); }
    bool WriteDouble(char const* name, double const&) override { return Add(name); }
    bool WriteString(char const* name, char const*) override { return Add(name); }
    bool WriteBinary(char const* name, unsigned char const*, std::int32_t) override { return Add(name); }
    bool WriteObject(char const* name, ISerialize const& object) override
    {
        CMemDataObject child;
        // The name is added after the child has been written, so an object that fails to serialize
        // leaves no key behind.
        return object.SerializeTo(child) && Add(name);
    }

    std::vector<std::string> keys;
    // A write under this name reports failure but its key is still kept, which lets a test see
    // whether the writer goes on afterwards.
    std::string refused;

private:
    bool Add(char const* name)
    {
        keys.push_back(name);
        return refused != name;
    }
};

// An object holding one number.
class COneDouble final : public ISerialize
{
public:
    COneDouble(char const* name, double value)
        : m_Name(name)
        , m_Value(value)
    {
    }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble(m_Name, m_Value); }

private:
    // Just the pointer is kept, so the string must outlive the object; the test passes a literal.
    char const* m_Name;
    double m_Value;
};

// A stored MIDI CC settings list that leaves one setting out.
class CStoredSettings final : public ISerialize
{
public:
    CStoredSettings(std::vector<Vela::Audio::Plugin::CInputMIDICCSetting> const& settings, int missing)
        : m_Settings(settings)
        , m_Missing(missing)
    {
    }
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        // The count covers the whole vector, the omitted setting included: twelve settings with
        // number 3 missing give a count of 12 but eleven objects, setting0 to setting2 and
        // setting4 to setting11.
        bool written = stream.WriteInt("settingCount", static_cast<std::int32_t>(m_Settings.size()));
        for (std::size_t i = 0; i < m_Settings.size(); ++i)
            if (static_cast<int>(i) != m_Missing)
                written = stream.WriteObject(("setting" + std::to_string(i)).c_str(), m_Settings[i]) && written;
        return written;
    }

private:
    // A reference, not a copy: the vector must live as long as this object.
    std::vector<Vela::Audio::Plugin::CInputMIDICCSetting> const& m_Settings;
    int m_Missing;
};

class CAudioPluginInternalsBaseStateTest : public Vela::Testing::CPresetEngineFixture
{
};

TEST_F(CAudioPluginInternalsBaseStateTest, WriterEmitsTheDocumentInOrderAndReportsAnyRefusedWrite)
{
    Build();
    // Editing a setting does not bring the MIDI settings into the document; the default flag
    // decides, and it is still on here.
    engine->GetMIDIController().GetInputSettings().GetAt(2).SetNumber(21);

    CKeyOrderStream fresh;
    EXPECT_TRUE(engine->SerializeTo(fresh));
    EXPECT_EQ((std::vector<std::string>{"version", "progName", "MIDIInputDefault", "MIDIOutputDefault", "inputParams",
                                        "inputStrings", "inputCurves", "inputSurfaces", "inputCustomProperties",
                                        "model", "GUI"}),
              fresh.keys);

    // Once the instance's own MIDI settings are in use, they follow their flag.
    CMemDataObject off;
    off.WriteBool("MIDIInputDefault", false);
    off.WriteBool("MIDIOutputDefault", false);
    // The incremental view lets the two flags change without resetting the inputs that the
    // document does not mention.
    ASSERT_TRUE(engine->LoadState(Vela::Testing::CIncrementalView(off)));
    CKeyOrderStream own;
    own.refused = "inputStrings";
    // The refusal makes the result false, yet the keys after inputStrings still appear below: the
    // writer carries on and gathers the failure.
    EXPECT_FALSE(engine->SerializeTo(own));
    EXPECT_EQ((std::vector<std::string>{"version", "progName", "MIDIInputDefault", "MIDIInputSettings",
                                        "MIDIOutputDefault", "MIDIOutputSettings", "inputParams", "inputStrings",
                                        "inputCurves", "inputSurfaces", "inputCustomProperties", "model", "GUI"}),
              own.keys);
}

TEST_F(CAudioPluginInternalsBaseStateTest, SaveStateWritesNothingWhenTheProductSavesNoState)
{
    Build(nullptr, false);
    CKeyOrderStream stream;
    // Success here does not mean that something was written.
    EXPECT_TRUE(engine->SaveState(stream));
    EXPECT_TRUE(stream.keys.empty());
}

TEST_F(CAudioPluginInternalsBaseStateTest, StateSurvivesAPresetDocument)
{
    Build();
    inputs.GetItem(3).SetValue(-42.5);
    SetText("hello");
    SetCurve(3.0);
    engine->SetCurrentProgram(-1);
    CXmlDataObject document("Preset");
    ASSERT_TRUE(engine->SaveState(document));

    // Each input is moved away from its saved value, so the checks below can pass only if the load
    // brings the values back.
    inputs.GetItem(3).SetValue(0.0);
    SetText("changed");
    SetCurve(0.0);
    EXPECT_TRUE(engine->LoadState(document));

    EXPECT_EQ(-42.5, inputs.GetAt(3).GetValue());
    EXPECT_EQ("hello", Text());
    EXPECT_EQ(3.0, CurveAtZero());
    EXPECT_EQ("Default Settings", PresetName());
}

TEST_F(CAudioPluginInternalsBaseStateTest, EmptyDocumentNamesThePresetDefaultAndResetsEveryInput)
{
    Build();
    inputs.GetItem(2).SetValue(99.0);
    SetText("changed");
    SetCurve(5.0);

    CMemDataObject const empty;
    EXPECT_TRUE(engine->LoadState(empty));

    // A full load without a program name falls back to this name, even though no such preset was
    // loaded.
    EXPECT_EQ("Default", PresetName());
    // Bypass comes first with 0, then the eight filter parameters with their defaults, which rise
    // in tens: host index k has (k - 1) * 10.
    EXPECT_EQ((std::vector<double>{0, 0, 10, 20, 30, 40, 50, 60, 70}), ParamValues());
    EXPECT_EQ("default text", Text());
    EXPECT_EQ(0.0, CurveAtZero());
}

TEST_F(CAudioPluginInternalsBaseStateTest, DocumentWithoutVersionRestoresParametersButResetsTheOtherInputs)
{
    Build();
    CXmlDataObject document("Preset");
    SetText("stored");
    inputs.GetItem(1).SetValue(-5.0);
    ASSERT_TRUE(engine->SaveState(document));
    // The parameter section is read without a version, but the text ends at its default, neither
    // the "stored" in the document nor the "changed" set before the load.
    ASSERT_TRUE(document.RemoveValue("version"));
    SetText("changed");
    inputs.GetItem(1).SetValue(5.0);

    EXPECT_TRUE(engine->LoadState(document));

    EXPECT_EQ(-5.0, inputs.GetAt(1).GetValue());
    EXPECT_EQ("default text", Text());
}

TEST_F(CAudioPluginInternalsBaseStateTest, UndoStepHoldingOnlyOneParameterChangesOnlyThatParameter)
{
    Build();
    engine->SetCurrentProgram(-1);
    SetText("kept");
    CMemDataObject difference;
    // The number in the key is the host index, where 0 is the bypass, so p2 replaces the default
    // 10 with 33.
    difference.WriteObject("inputParams", COneDouble("p2", 33.0));

    EXPECT_TRUE(engine->LoadState(Vela::Testing::CIncrementalView(difference)));

    EXPECT_EQ((std::vector<double>{0, 0, 33, 20, 30, 40, 50, 60, 70}), ParamValues());
    // Unlike the empty document in the full load above, a difference without a program name leaves
    // the name alone.
    EXPECT_EQ("Default Settings", PresetName());
    EXPECT_EQ("kept", Text());
}

TEST_F(CAudioPluginInternalsBaseStateTest, UndoAndRedoThroughTheEngineHistoryMoveOnlyTheEditedValue)
{
    Build();
    Vela::Serialization::IHistoryManager& history = *engine->GetConnections().GetHistoryManager();
    SetText("first");
    // This first step is the baseline; the next one then differs from it by parameter 2 alone, 10
    // against 44.
    history.SaveState();
    inputs.GetItem(2).SetValue(44.0);
    history.SaveState();
    // Changed after the last step: an undo difference does not hold it, so it stays.
    SetText("after");

    ASSERT_TRUE(history.CanUndo());
    history.Undo();
    EXPECT_EQ((std::vector<double>{0, 0, 10, 20, 30, 40, 50, 60, 70}), ParamValues());
    EXPECT_EQ("after", Text());

    history.Redo();
    EXPECT_EQ(44.0, inputs.GetAt(2).GetValue());
}

TEST_F(CAudioPluginInternalsBaseStateTest, MIDISettingsAbsentFromTheStoredListKeepTheirValues)
{
    Build();
    auto& settings = engine->GetMIDIController().GetInputSettings();
    settings.GetAt(3).SetNumber(3);
    // A stored list of twelve settings without its fourth one.
    std::vector<Vela::Audio::Plugin::CInputMIDICCSetting> stored(12);
    for (int i = 0; i < 12; ++i)
        stored[static_cast<std::size_t>(i)].SetNumber(100 + i);
    CStoredSettings const list(stored, 3);
    CMemDataObject document;
    document.WriteBool("MIDIInputDefault", false);
    // Twelve entries are announced with numbers 100 to 111, but the fourth, 103, is never written.
    document.WriteObject("MIDIInputSettings", list);

    EXPECT_TRUE(engine->LoadState(document));

    // The engine keeps its own count of nine, one for each host parameter; the stored entries 9 to
    // 11 have no place and are dropped.
    EXPECT_EQ(9, settings.GetCount());
    EXPECT_EQ(101, settings.GetAt(1).GetNumber());
    EXPECT_EQ(3, settings.GetAt(3).GetNumber());
    EXPECT_EQ(108, settings.GetAt(8).GetNumber());
}
}
}
