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
#include "services/theStringTable.h"
#include "villagers/CAnimationLibrary.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"
#include "world/CObjectKindTable.h"

namespace {

// Where the data generator puts the default animation library.
std::string DefaultAnimsPath() { return std::string(KIV_DATA_DIR) + "/assets/anims.dat"; }

template <class T, class Check>
void ExpectAll(const char* what, std::span<const T> values, Check ok, const char* file) {
    for (const T& v : values) EXPECT_TRUE(ok(v)) << file << ": " << what << " " << v;
}

TEST(ScriptConstants, EveryIdAScriptUsesExists) {
    for (const CScriptUses& u : AllScriptUses()) {
        ExpectAll("string", u.strings, [](int id) { return theStringTable::HasRow(id); }, u.file);
        ExpectAll("sound", u.sounds, [](int id) { return id >= 0 && id < theSoundBank::kSoundCount; }, u.file);
        ExpectAll("effect", u.effects, [](int id) { return id >= 0 && id < CEnvironment::kEffectCount; }, u.file);
        ExpectAll("floating kind", u.floatingKinds, [](int k) { return k >= 0 && k < CFloatingAnim::kKindCount; },
                  u.file);
        ExpectAll("spot code", u.spotCodes, [](int c) { return c >= 1 && c <= 255; }, u.file);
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
