/*
 * Tests the adapter that presents a hosted VST 2 effect as a plug-in: its lifetime, product
 * description, programs and saved state. Tests script a fake effect, build the adapter on it and
 * read from the fake which calls arrived and what they changed. For state, WriteState fills a
 * store from one adapter, a test may alter a key, and a second adapter on a fresh fake reads it.
 * The effFlagsProgramChunks flag selects the form of that state, either one key per parameter or a
 * single chunk, and the stored uniqueID decides whether the reader accepts it.
 */
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
namespace VST2 = Platform::VST2;
using Vela::Audio::VSTHost::CVSTPluginAdapter;
using Vela::Serialization::CMemDataObject;
using Vela::Tests::CFakeVSTEffect;
using ECallKind = CFakeVSTEffect::ECallKind;

// SHosted stamps this on each effect it makes, so the writer and the reader of a state count as
// the same plug-in.
constexpr VST2::VstInt32 kUniqueID = 0x46616b65; // 'Fake'

// Rate starts at 0.25 and WriteState stores 0.75 for it, so a reader built from this script shows
// whether the stored value arrived.
CFakeVSTEffect::SScript Script(VST2::VstInt32 flags = 0)
{
    CFakeVSTEffect::SScript script;
    script.m_Params = {{"Rate", "Hz", "1", 0.25f}, {"Depth", "%", "50", 0.5f}};
    script.m_Programs = {"First", "Second", "Third"};
    script.m_Flags = flags;
    script.m_Chunk = {'b', 'a', 'n', 'k'};
    return script;
}

// A fake effect and the adapter around it, built as LoadVSTPlugin builds it.
struct SHosted
{
    explicit SHosted(CFakeVSTEffect::SScript script)
        : m_Fake(std::move(script))
    {
        // The id has to be in the record before the adapter is built around it.
        m_Fake.GetEffect()->uniqueID = kUniqueID;
        // "Delay" plays the part of the file name, which serves as the plug-in's name when the
        // effect reports none.
        m_Adapter = std::make_unique<CVSTPluginAdapter>(m_Fake.GetEffect(), nullptr, "Delay");
    }

    std::vector<VST2::VstInt32> Opcodes() const
    {
        std::vector<VST2::VstInt32> opcodes;
        for (CFakeVSTEffect::SCall const& call : m_Fake.GetCalls())
        {
            if (call.m_Kind == ECallKind::Dispatcher)
                opcodes.push_back(call.m_Opcode);
        }
        return opcodes;
    }
    // Returns the matching calls in the order they were made, so a test can check their arguments
    // as well as their number. The kind is compared too, because host callbacks carry opcodes from
    // a numbering of their own.
    std::vector<CFakeVSTEffect::SCall> Calls(VST2::VstInt32 opcode) const
    {
        std::vector<CFakeVSTEffect::SCall> calls;
        for (CFakeVSTEffect::SCall const& call : m_Fake.GetCalls())
        {
            if (call.m_Kind == ECallKind::Dispatcher && call.m_Opcode == opcode)
                calls.push_back(call);
        }
        return calls;
    }

    // Declared before the adapter and so destroyed after it: the adapter's destructor still sends
    // effClose to this fake.
    CFakeVSTEffect m_Fake;
    std::unique_ptr<CVSTPluginAdapter> m_Adapter;
};

// The hosted plug-in's state written by a first adapter, for reading into another.
void WriteState(Vela::Serialization::IWriteDataStream& state, VST2::VstInt32 flags)
{
    // The writer differs from a fresh Script in what a reader should restore: Rate at 0.75 instead
    // of 0.25, bypass on and program 1, named "Second". It is gone when the function returns, so
    // the stream alone carries the state on.
    SHosted hosted(Script(flags));
    hosted.m_Adapter->GetAudioProcessor().GetParams().GetAt(0).SetValue(0.75);
    hosted.m_Adapter->GetAudioProcessor().SetBypass(true);
    hosted.m_Fake.GetScript().m_Program = 1;
    // A failure here ends only this function and not the calling test, which goes on with whatever
    // was written.
    ASSERT_TRUE(hosted.m_Adapter->SerializeTo(state));
}

TEST(CVSTPluginAdapterTest, OpensTheEffectBeforeAnythingElseAndPointsResvd1AtItselfOnlyOnceBuilt)
{
    std::vector<VST2::VstIntPtr> resvd1AtOpen;
    CFakeVSTEffect::SScript script = Script(VST2::effFlagsHasEditor);
    // The hook runs during dispatch and so catches the value of resvd1 at the moment of effOpen,
    // which cannot be seen after construction.
    script.m_OnDispatch = [&resvd1AtOpen](CFakeVSTEffect& fake, VST2::VstInt32 opcode)
    {
        if (opcode == VST2::effOpen)
            resvd1AtOpen.push_back(fake.GetEffect()->resvd1);
    };
    CFakeVSTEffect fake(std::move(script));
    // Leftover values are planted so that their clearing shows. If 0x1234 were still there during
    // effOpen, a callback made by the plug-in could take it for an adapter's address.
    fake.GetEffect()->resvd1 = 0x1234;
    fake.GetEffect()->resvd2 = 0x5678;
    CVSTPluginAdapter const adapter(fake.GetEffect(), nullptr, "Delay");

    ASSERT_FALSE(fake.GetCalls().empty());
    EXPECT_EQ(VST2::effOpen, fake.GetCalls().front().m_Opcode);
    EXPECT_EQ((std::vector<VST2::VstIntPtr>{0}), resvd1AtOpen);
    EXPECT_EQ(reinterpret_cast<VST2::VstIntPtr>(&adapter), fake.GetEffect()->resvd1);
    EXPECT_EQ(0, fake.GetEffect()->resvd2);
    // Program names are fetched when someone asks for one, so building the adapter must not
    // request them.
    EXPECT_EQ(0, fake.CountCalls(ECallKind::Dispatcher, VST2::effGetProgramNameIndexed));
    EXPECT_EQ(1, fake.CountCalls(ECallKind::Dispatcher, VST2::effOpen));
}

TEST(CVSTPluginAdapterTest, DestructionClearsResvd1ThenClosesTheEditorThenTheEffect)
{
    std::vector<std::pair<VST2::VstInt32, VST2::VstIntPtr>> seen;
    CFakeVSTEffect::SScript script = Script(VST2::effFlagsHasEditor);
    script.m_Rect = {0, 0, 300, 400};
    CFakeVSTEffect fake(std::move(script));
    auto adapter = std::make_unique<CVSTPluginAdapter>(fake.GetEffect(), nullptr, "Delay");
    int parent = 0;
    ASSERT_NE(nullptr, adapter->GetEditor());
    ASSERT_TRUE(adapter->GetEditor()->Open(&parent));
    // Installed only after the editor is open, so it records the calls of the destruction alone,
    // each with the resvd1 value of that moment.
    fake.GetScript().m_OnDispatch = [&seen](CFakeVSTEffect& effect, VST2::VstInt32 opcode)
    { seen.emplace_back(opcode, effect.GetEffect()->resvd1); };

    adapter.reset();

    // Both calls must already see 0, so that a callback made while closing cannot reach an adapter
    // that is half destroyed. The editor goes first because it belongs to the effect.
    std::vector<std::pair<VST2::VstInt32, VST2::VstIntPtr>> const expected = {{VST2::effEditClose, 0},
                                                                              {VST2::effClose, 0}};
    EXPECT_EQ(expected, seen);
}

TEST(CVSTPluginAdapterTest, DescribesTheEffectWithItsNamesAndCategory)
{
    struct Case
    {
        VST2::VstIntPtr answer;
        VST2::VstInt32 flags;
        int category;
    };
    // Each row holds the effect's answer, its flags and the expected category. Answers are
    // translated, not passed on: 1 becomes 2 and 11 becomes 8. The answers 5, 9, 10, 12 and -1
    // have no category of their own here and share 10.
    Case const cases[] = {
        {0, 0, 9},
        {1, 0, 2},
        {2, 0, 7},
        {3, 0, 0},
        {4, 0, 1},
        {5, 0, 10},
        {9, 0, 10},
        {10, 0, 10},
        {11, 0, 8},
        {12, 0, 10},
        {-1, 0, 10},
        // A synth flag wins over the answer.
        {1, VST2::effFlagsIsSynth, 7},
        {11, VST2::effFlagsIsSynth, 7},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.answer);
        CFakeVSTEffect::SScript script = Script(c.flags);
        script.m_Category = c.answer;
        script.m_EffectName = "Echo";
        script.m_Vendor = "Vendor";
        script.m_Product = "Product";
        SHosted const hosted(std::move(script));
        Vela::Audio::DSP::IConstFilterProductInfo const& info = hosted.m_Adapter->GetProductInfo();
        EXPECT_EQ(c.category, info.GetCategory());
        EXPECT_STREQ("Echo", info.GetName());
        EXPECT_STREQ("Vendor", info.GetVendor());
        // The vendor's name doubles as the rights notice, and the product text ends up as the
        // comment.
        EXPECT_STREQ("Vendor", info.GetRightsNotice());
        EXPECT_STREQ("Product", info.GetComment());
        EXPECT_STREQ("", info.GetVersion());
    }
}

TEST(CVSTPluginAdapterTest, AnEffectWithoutNameIsNamedAfterItsFileAndAnUnterminatedNameIsCut)
{
    // This script sets no effect name, so the name given at construction takes over.
    SHosted const unnamed(Script());
    EXPECT_STREQ("Delay", unnamed.m_Adapter->GetProductInfo().GetName());

    CFakeVSTEffect::SScript script = Script();
    // The fake writes 256 characters and no NUL.
    script.m_EffectName = std::string(300, 'n');
    script.m_Vendor = std::string(300, 'v');
    SHosted const unterminated(std::move(script));
    // One place of kTextRoom is kept for the terminator that the effect did not write, so one
    // character less survives.
    EXPECT_EQ(std::string(CVSTPluginAdapter::kTextRoom - 1, 'n'), unterminated.m_Adapter->GetProductInfo().GetName());
    EXPECT_EQ(std::string(CVSTPluginAdapter::kTextRoom - 1, 'v'), unterminated.m_Adapter->GetProductInfo().GetVendor());
}

TEST(CVSTPluginAdapterTest, ProgramsAreTheEffectsAndApplyOnlyBelowItsCurrentCount)
{
    SHosted hosted(Script());
    Vela::Containers::IVector<Vela::Audio::Plugin::IPreset>& programs = hosted.m_Adapter->GetPresets();
    ASSERT_EQ(3, programs.GetCount());
    EXPECT_EQ(0, hosted.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effGetProgramNameIndexed));
    EXPECT_STREQ("Third", programs.GetAt(2).GetName());
    // Asking again refreshes the text in place: the pointer stays the same while what it points to
    // turns from "Third" into "Renamed". A caller who needs the earlier text has to copy it.
    char const* const first = programs.GetAt(2).GetName();
    hosted.m_Fake.GetScript().m_Programs[2] = "Renamed";
    EXPECT_EQ(first, programs.GetAt(2).GetName());
    EXPECT_STREQ("Renamed", first);

    EXPECT_TRUE(programs.GetAt(1).Apply());
    EXPECT_EQ(1, hosted.m_Fake.GetScript().m_Program);
    // The effect now claims two programs although the list was built with three. Index 2 is still
    // in the list, but Apply checks the current count, refuses and sends no effSetProgram.
    hosted.m_Fake.GetEffect()->numPrograms = 2;
    hosted.m_Fake.ClearCalls();
    EXPECT_FALSE(programs.GetAt(2).Apply());
    EXPECT_EQ(0, hosted.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effSetProgram));

    CFakeVSTEffect::SScript none = Script();
    none.m_Programs.clear();
    SHosted hostedWithout(std::move(none));
    EXPECT_EQ(0, hostedWithout.m_Adapter->GetPresets().GetCount());
}

TEST(CVSTPluginAdapterTest, ProgramAndParameterCountsAreBoundedBeforeAnythingIsAllocated)
{
    struct Case
    {
        VST2::VstInt32 claimed;
        int kept;
    };
    // A negative count becomes 0 and a huge one is cut to kMaxPrograms. The same kept value is
    // expected for programs and parameters, so both share one limit.
    Case const cases[] = {{-5, 0}, {0x7fffffff, CVSTPluginAdapter::kMaxPrograms}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.claimed);
        // The script is empty and only the counts in the record are false, as with a faulty
        // plug-in. They are set before the adapter is built, since it sizes its lists then.
        CFakeVSTEffect fake(CFakeVSTEffect::SScript{});
        fake.GetEffect()->numPrograms = c.claimed;
        fake.GetEffect()->numParams = c.claimed;
        CVSTPluginAdapter adapter(fake.GetEffect(), nullptr, "Delay");
        EXPECT_EQ(c.kept, adapter.GetPresets().GetCount());
        EXPECT_EQ(c.kept, adapter.GetAudioProcessor().GetParams().GetCount());
    }
}

TEST(CVSTPluginAdapterTest, ParameterStateHoldsOneKeyPerParameterAndReadsBackIntoAnotherAdapter)
{
    CMemDataObject state;
    WriteState(state, 0);
    // Two parameters give the keys p0 and p1 and nothing further. Without the chunk flag no chunk
    // is stored.
    for (char const* key : {"version", "bypassed", "uniqueID", "p0", "p1", "programNumber", "programName"})
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(state.HasValue(key));
    }
    EXPECT_FALSE(state.HasValue("chunk"));
    EXPECT_FALSE(state.HasValue("p2"));
    char* name = nullptr;
    ASSERT_TRUE(state.ReadString("programName", name));
    // ReadString hands over an array, which has to be deleted here.
    std::unique_ptr<char[]> const owned(name);
    EXPECT_STREQ("Second", name);

    SHosted reader(Script());
    EXPECT_TRUE(reader.m_Adapter->DeSerializeFrom(state));
    // The fresh reader began at 0.25, so 0.75 can only come from the state. The second parameter
    // was 0.5 on both sides.
    EXPECT_FLOAT_EQ(0.75f, reader.m_Fake.GetScript().m_Params[0].m_Value);
    EXPECT_FLOAT_EQ(0.5f, reader.m_Fake.GetScript().m_Params[1].m_Value);
    EXPECT_TRUE(reader.m_Adapter->GetAudioProcessor().IsBypassed());
    EXPECT_EQ(1, reader.m_Fake.GetScript().m_Program);
    // Taken from the stored version key; a state without that key counts as version 1.
    EXPECT_EQ(2, reader.m_Adapter->GetStateVersion());
}

TEST(CVSTPluginAdapterTest, ChunkStateHoldsTheBankChunkAndGivesItBackAsABank)
{
    CMemDataObject state;
    WriteState(state, VST2::effFlagsProgramChunks);
    EXPECT_TRUE(state.HasValue("chunk"));
    EXPECT_FALSE(state.HasValue("p0"));

    SHosted reader(Script(VST2::effFlagsProgramChunks));
    // The reader's script starts with the same four bytes as the writer's. Unless they are
    // removed, the comparison below would hold even if no chunk had been set.
    reader.m_Fake.GetScript().m_Chunk.clear();
    reader.m_Fake.ClearCalls();
    EXPECT_TRUE(reader.m_Adapter->DeSerializeFrom(state));
    std::vector<CFakeVSTEffect::SCall> const setChunk = reader.Calls(VST2::effSetChunk);
    ASSERT_EQ(1u, setChunk.size());
    // For effSetChunk an index of 0 means the whole bank and 1 a single program.
    EXPECT_EQ(0, setChunk[0].m_Index);
    EXPECT_EQ((std::vector<char>{'b', 'a', 'n', 'k'}), reader.m_Fake.GetScript().m_Chunk);
    // The chunk already carries the parameter values, so none is sent on its own.
    EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::SetParameter));
}

TEST(CVSTPluginAdapterTest, AStateWithoutVersionIsVersionOneItsChunkAProgramChunkAndItsProgramIgnored)
{
    // Built by hand because WriteState always stores a version. The program number and name are
    // there only to show that a reader skips them when the version key is absent.
    CMemDataObject old;
    old.WriteBool("bypassed", false);
    old.WriteInt("uniqueID", kUniqueID);
    unsigned char const chunk[] = {'p', 'r', 'o', 'g'};
    old.WriteBinary("chunk", chunk, 4);
    old.WriteInt("programNumber", 2);
    old.WriteString("programName", "Ignored");

    SHosted reader(Script(VST2::effFlagsProgramChunks));
    reader.m_Fake.ClearCalls();
    EXPECT_TRUE(reader.m_Adapter->DeSerializeFrom(old));
    std::vector<CFakeVSTEffect::SCall> const setChunk = reader.Calls(VST2::effSetChunk);
    ASSERT_EQ(1u, setChunk.size());
    EXPECT_EQ(1, setChunk[0].m_Index);
    EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effSetProgram));
    EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effSetProgramName));
    EXPECT_EQ(1, reader.m_Adapter->GetStateVersion());
}

TEST(CVSTPluginAdapterTest, AStateWithoutUniqueIDIsAppliedButAnswersFalse)
{
    CMemDataObject state;
    WriteState(state, 0);
    // A missing id is treated more mildly than a wrong one: the values are still applied, but the
    // answer is false. A caller therefore cannot take false to mean that nothing changed.
    ASSERT_TRUE(state.RemoveValue("uniqueID"));

    SHosted reader(Script());
    EXPECT_FALSE(reader.m_Adapter->DeSerializeFrom(state));
    EXPECT_FLOAT_EQ(0.75f, reader.m_Fake.GetScript().m_Params[0].m_Value);
    EXPECT_TRUE(reader.m_Adapter->GetAudioProcessor().IsBypassed());
}

TEST(CVSTPluginAdapterTest, AnotherPluginsStateChangesNothingNotEvenTheBypass)
{
    // Runs once for each form of state, parameters and chunk. The cast gives both elements the
    // same type, which the braced list needs.
    for (VST2::VstInt32 const flags : {0, static_cast<int>(VST2::effFlagsProgramChunks)})
    {
        SCOPED_TRACE(flags);
        CMemDataObject state;
        WriteState(state, flags);
        // One off is enough to make it another plug-in's state. The id must be compared before
        // anything is applied, or the stored bypass would already be on when the state is refused.
        ASSERT_TRUE(state.WriteInt("uniqueID", kUniqueID + 1));

        SHosted reader(Script(flags));
        reader.m_Fake.ClearCalls();
        EXPECT_FALSE(reader.m_Adapter->DeSerializeFrom(state));
        EXPECT_FALSE(reader.m_Adapter->GetAudioProcessor().IsBypassed());
        EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::SetParameter));
        EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effSetChunk));
        EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effSetProgram));
        EXPECT_EQ(2, reader.m_Adapter->GetStateVersion());
    }
}

TEST(CVSTPluginAdapterTest, AChunkThatIsEmptyOrDoesNotDecodeIsNotSentAndCountsAsMissing)
{
    for (char const* const chunk : {"not*base64!", ""})
    {
        SCOPED_TRACE(chunk);
        // The XML store lets the test replace the chunk with a string, so a chunk that cannot be
        // decoded can be set up.
        Vela::Serialization::CXmlDataObject state("state");
        WriteState(state, VST2::effFlagsProgramChunks);
        ASSERT_TRUE(state.WriteString("chunk", chunk));

        SHosted reader(Script(VST2::effFlagsProgramChunks));
        reader.m_Fake.ClearCalls();
        EXPECT_FALSE(reader.m_Adapter->DeSerializeFrom(state));
        EXPECT_EQ(0, reader.m_Fake.CountCalls(ECallKind::Dispatcher, VST2::effSetChunk));
        // Only the chunk is dropped. Bypass and program number are still applied, and the false
        // answer tells the caller that part of the state was missing.
        EXPECT_TRUE(reader.m_Adapter->GetAudioProcessor().IsBypassed());
        EXPECT_EQ(1, reader.m_Fake.GetScript().m_Program);
    }
}
}
}
