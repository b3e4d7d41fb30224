/*
 * The tests load three generated sounds into a sound bank and check what reaches the mixer against
 * what the bank remembers. The fixture loads the sounds before each test and afterwards unloads
 * them while the bank still exists. Volumes are checked at two places, the stored value of a sound
 * and the level on its mixer channel. Other tests cover the definition table, ids outside it, ids
 * that were not loaded, and files that are missing.
 */
#include "services/theSoundBank.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/kivSoundFx.h"
#include "engine/kivSoundSystem.h"
#include "platform/SoundMixer.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/support/KeptState.h"

using kivsoundtest::SoundTestState;
using kivsoundtest::WaitFor;
using platform::SoundMixer;

namespace {

class SoundBankTest : public ::testing::Test {
    // Declared before the other members, so it is constructed first and destroyed last, after the
    // bank and the sound state.
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        state.AddWav("coin.ogg", 2.0);    // eSound_Coin
        state.AddWav("hou.ogg", 2.0);     // eSound_Bongo4
        state.AddWav("kiss.wav", 0.25);   // eSound_Kiss
        for (int id : {eSound_Coin, eSound_Bongo4, eSound_Kiss}) ASSERT_TRUE(bank.Load(id)) << id;
    }
    void TearDown() override {
        // The bank is a member and is still alive here, so it has to let go of its sounds before
        // the use count can be expected to be zero.
        bank.UnloadAll();
        EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
    }
    // Usable only with an id that has a sound object: GetSound gives null for ids outside the
    // table, and the result is dereferenced here.
    int LevelOf(int id) { return SoundMixer::GetChannelLevel(bank.GetSound(id)->GetChannel()); }

    SoundTestState state;
    theSoundBank bank;
};

}  // namespace

// Row 310 carries the number of sounds as its id, so it can be looked up although it cannot be
// loaded. The first id without a row is 311.
TEST(SoundDefinitionTest, TableHasOneRowPerIdAndAFinalCountRow) {
    const struct {
        int id;
        const char* name;
        const char* file;
    } rows[] = {
        {0, "eSound_Babygurgle2", "babygurgle2.wav"}, {4, "eSound_BIRD2", "bIRD2.wav"},
        {80, "eSound_Ohwoman4", "fem.pick4.ogg"},     {224, "eSound_OhWoman4", "ohwoman4.wav"},
        {246, "eSound_Femaleoh_Last", "femaleoh3.ogg"}, {309, "eSound_vroom", "sfx_vroom.ogg"},
        {310, "eSound_NumberOf", "birds_loop.ogg"},
    };
    for (const auto& r : rows) {
        const theSoundDefinition* row = theSoundBank::FindDefinition(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_EQ(row->id, static_cast<uint32_t>(r.id));
        EXPECT_STREQ(row->enumName, r.name);
        EXPECT_STREQ(row->fileName, r.file);
    }
    for (int id = 0; id < theSoundBank::kDefinitionCount; ++id)
        EXPECT_EQ(theSoundBank::FindDefinition(id)->loadOnDemand, 0) << id;
    EXPECT_EQ(theSoundBank::FindDefinition(311), nullptr);
    EXPECT_EQ(theSoundBank::FindDefinition(-1), nullptr);
}

// Muting for the background and restoring on return apply volumes without storing
// them, so any number of round trips leaves every volume as it was.
TEST_F(SoundBankTest, MuteAndRestoreLeaveTheStoredVolumesAlone) {
    bank.SetMasterVolume(0.5f);
    bank.PlayWithVolume(eSound_Coin, 0.8f);
    bank.PlayLooped(eSound_Bongo4, true);
    // 0.5 master times 0.8 is 0.4, and 0.4 * 255 = 102. The bongo keeps volume 1.0, so its 127.5
    // is cut to 127.
    EXPECT_EQ(LevelOf(eSound_Coin), 102);  // 0.4
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Coin), 0.8f);

    for (int round = 0; round < 3; ++round) {
        bank.MuteAllButBongos();
        EXPECT_EQ(LevelOf(eSound_Coin), 0);
        EXPECT_EQ(LevelOf(eSound_Bongo4), 127);
        EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Coin), 0.8f);
        bank.RestoreVolumes();
        EXPECT_EQ(LevelOf(eSound_Coin), 102);
        EXPECT_EQ(LevelOf(eSound_Bongo4), 127);
        EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Coin), 0.8f);
        EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Bongo4), 1.0f);
    }
    EXPECT_TRUE(bank.IsPlaying(eSound_Coin));
}

// The limit applies to the product, not to the master volume. 267/263 is about 1.015, so full
// volume is held at 255, while half volume gives 0.5076 * 255 = 129.4, hence 129. A master cut to
// 1.0 beforehand would give 127.
TEST_F(SoundBankTest, EffectsVolumeAboveOneReachesTheMixerClamped) {
    bank.SetMasterVolume(267.0f / 263.0f);
    bank.Play(eSound_Coin);
    EXPECT_EQ(LevelOf(eSound_Coin), 255);
    bank.SetVolume(eSound_Coin, 0.5f);
    EXPECT_EQ(LevelOf(eSound_Coin), 129);
}

TEST_F(SoundBankTest, StopAllClearsThePlayingMarkOfASoundThatEndedByItself) {
    bank.Play(eSound_Kiss);
    bank.PlayLooped(eSound_Coin, true);
    EXPECT_TRUE(bank.GetLoop(eSound_Coin));
    // The short sound must run out before the stop, because the test needs a sound that is silent
    // but still marked as playing.
    ASSERT_TRUE(WaitFor([&] { return !bank.IsPlaying(eSound_Kiss); }));
    EXPECT_TRUE(bank.IsMarkedPlaying(eSound_Kiss));
    bank.Stop(-1);
    EXPECT_FALSE(bank.IsMarkedPlaying(eSound_Kiss));
    EXPECT_FALSE(bank.IsMarkedPlaying(eSound_Coin));
    EXPECT_FALSE(bank.IsPlaying(eSound_Coin));
}

TEST_F(SoundBankTest, IdsOutsideTheTableAreIgnored) {
    // -1 is left out because Stop(-1) means every sound.
    for (int id : {-2, 310, 311, 5000, -100000}) {
        bank.PlaySound(id, true, 1.0f);
        bank.Stop(id);
        bank.SetVolume(id, 0.5f);
        EXPECT_FALSE(bank.IsPlaying(id));
        EXPECT_EQ(bank.GetSound(id), nullptr);
        EXPECT_FALSE(bank.Load(id));
    }
}

// The volume of an id without a loaded sound is dropped, so 0.3 does not wait for a later load and
// the stored value stays 1.0.
TEST_F(SoundBankTest, UnloadedIdStaysSilentAndStoresNothing) {
    bank.PlayWithVolume(eSound_Gong, 0.3f);
    EXPECT_FALSE(bank.IsMarkedPlaying(eSound_Gong));
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Gong), 1.0f);
}

TEST_F(SoundBankTest, LoadAllLogsEveryMissingFileAndLoadsTheRest) {
    bank.UnloadAll();
    bank.LoadAll();
    EXPECT_NE(bank.GetSound(eSound_Coin), nullptr);
    EXPECT_TRUE(bank.GetSound(eSound_Coin)->IsLoaded());
    // After LoadAll even a missing file has a sound object, so IsLoaded, not a null check, tells
    // whether it can be heard.
    EXPECT_FALSE(bank.GetSound(eSound_Gong)->IsLoaded());
    const std::string log = kivsoundtest::LogText();
    EXPECT_NE(log.find("kivSoundFx Missing File ->gong1.ogg"), std::string::npos);
    EXPECT_NE(log.find("kivSoundFx Missing File ->sfx_vroom.ogg"), std::string::npos);
    EXPECT_EQ(log.find("kivSoundFx Missing File ->coin.ogg"), std::string::npos);
}
