// Every name and id a script file lists in its CScriptUses must exist in the project's
// tables, so that a script never plays a silent sound, shows "Unknown String Id!!!!" or
// asks for an animation that is not there. New script files join by adding their list to
// AllScriptUses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "services/theSoundBank.h"
#include "tests/activities/ScriptTestSupport.h"
#include "services/theStringTable.h"
#include "villagers/CAnimationLibrary.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"
#include "world/CObjectKindTable.h"

namespace {

// Where the data generator puts the default animation library.
// The build generates the default library beside the executable.
std::string DefaultAnimsPath() { return std::string(KIV_HOUSE_DATA_DIR) + "/assets/anims.dat"; }

template <class T, class Check>
void ExpectAll(const char* what, std::span<const T> values, Check ok, const char* file) {
    for (const T& v : values) EXPECT_TRUE(ok(v)) << file << ": " << what << " " << v;
}

TEST(ScriptConstants, EveryIdAScriptUsesExists) {
    for (const CScriptUses& u : AllScriptUses()) {
        ExpectAll("string", u.strings, [](int id) { return theStringTable::HasRow(id); }, u.file);
        ExpectAll("sound", u.sounds, [](int id) { return id >= 0 && id < theSoundBank::kSoundCount; }, u.file);
        ExpectAll("effect", u.effects, [](int id) { return id >= 0 && id < CEnvironment::kEffectCount; }, u.file);
        ExpectAll(
            "floating kind", u.floatingKinds, [](int k) { return k >= 0 && k < CFloatingAnim::kKindCount; }, u.file);
        ExpectAll("item", u.items, [](int id) { return id >= 1 && id <= CItemCatalog::kLastKind; }, u.file);
        ExpectAll("object kind", u.objectKinds, [](int k) { return CObjectKindTable::IsKind(k); }, u.file);
    }
}

TEST(ScriptConstants, EveryAnimationNameIsBuiltInOrInTheDefaultLibrary) {
    const auto builtIns = std::make_unique<CAnimationLibrary>();
    const auto defaults = std::make_unique<CAnimationLibrary>();
    const bool haveDefaults = std::filesystem::exists(DefaultAnimsPath());
    if (haveDefaults) defaults->LoadFromFiles(DefaultAnimsPath(), "");
    std::vector<std::string> unchecked;
    for (const CScriptUses& u : AllScriptUses())
        for (const char* name : u.anims) {
            if (builtIns->FindAnimation(name) >= 0) continue;
            if (haveDefaults)
                EXPECT_GE(defaults->FindAnimation(name), 0) << u.file << ": animation \"" << name << "\"";
            else
                unchecked.push_back(name);
        }
    if (!unchecked.empty())
        GTEST_SKIP() << unchecked.size() << " animation names wait for the default " << DefaultAnimsPath();
}

}  // namespace

// ---- What the registered scripts actually say ---------------------------------------------

namespace kivtest {
namespace {

class RegisteredScriptsTest : public ScriptWorldTest {};

bool Declared(const std::string& anim) {
    for (const CScriptUses& u : AllScriptUses())
        for (const char* name : u.anims)
            if (anim == name) return true;
    return false;
}

// Each registered script runs once in an empty house with a zeroed parameter block: none
// may fail, and whatever it says must exist in the tables (or, for an animation name, be
// listed in its file's constants, where the test above checks it).
TEST_F(RegisteredScriptsTest, EveryScriptRunsInAnEmptyHouseAndSaysOnlyKnownThings) {
    RegisterAll();
    const auto builtIns = std::make_unique<CAnimationLibrary>();
    for (int id = 0; id < CActivityTable::kActivityCount; ++id) {
        if (!g_ActivityTable.HasScript(id)) continue;
        recorder.Clear();
        CVillager& v = AddVillager(3, 400, id % 2, 1 + id % 157);
        v.StartActivity(id, CActivityParam{});
        for (const ScriptRecorder::Said& s : recorder.phrases) {
            const CScriptPhrase& p = s.phrase;
            switch (p.kind) {
            case ePhrase::Caption: EXPECT_TRUE(p.a == 0 || theStringTable::HasRow(p.a)) << id << ": caption " << p.a; break;
            case ePhrase::Sound: EXPECT_TRUE(p.a >= 0 && p.a < theSoundBank::kSoundCount) << id << ": sound " << p.a; break;
            case ePhrase::Effect:
                EXPECT_TRUE(p.a >= 0 && p.a < CEnvironment::kEffectCount) << id << ": effect " << p.a;
                break;
            case ePhrase::FloatingEffect:
                EXPECT_TRUE(p.a >= 0 && p.a < CFloatingAnim::kKindCount) << id << ": floating kind " << p.a;
                break;
            case ePhrase::TakeEntry:
            case ePhrase::ReserveSpot: EXPECT_TRUE(p.a >= 0 && p.a < SpotBlocks::kEntries) << id << ": entry " << p.a; break;
            default: break;
            }
            if (!s.name.empty()) {
                EXPECT_TRUE(builtIns->FindAnimation(s.name.c_str()) >= 0 || Declared(s.name))
                    << id << ": animation \"" << s.name << "\" is neither built in nor listed";
            }
        }
        v.ClearCommandQueue(false);
        for (int32_t& e : state->spotReservations) e = -1;
    }
}

}  // namespace
}  // namespace kivtest
