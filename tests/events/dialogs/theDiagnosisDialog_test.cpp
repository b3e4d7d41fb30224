/*
 * Checks the letter that ComposeLetter builds from a villager's needs and job, and how the dialog
 * around it answers keys and clicks. Each letter test starts from a healthy villager and changes
 * only the fields it is about. Expected text is partly written out here and partly read from the
 * string table by id, and the full comparisons are exact down to the trailing spaces.
 */
#include "events/dialogs/theDiagnosisDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/kivControl.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"

namespace {

std::string S(int id) { return theStringTable::GetString(id); }

std::unique_ptr<CVillager> Patient() {
    auto v = std::make_unique<CVillager>();
    std::strcpy(v->identity.firstName, "Mira");
    // Above the limit of 35, so the fertility sentence stays out unless a test lowers this.
    v->needs.fertility = 60;
    return v;
}

class DiagnosisLetter : public ::testing::Test {
protected:
    void TearDown() override { theImageTable::DestroyInstance(); }
};

const std::string kGreeting = "Dear Mira,\n\n\n   The test results from your recent visit indicate ";

TEST_F(DiagnosisLetter, HealthyVillagerHearsThereIsNoInfection) {
    EXPECT_EQ(theDiagnosisDialog::ComposeLetter(*Patient()), kGreeting + "that there is no infection.  ");
}

TEST_F(DiagnosisLetter, BothInfectionsGiveOnlyTheSeriousOne) {
    auto p = Patient();
    CVillager& v = *p;
    // Both flags together give string 79 alone; with proneA left on its own it is 78.
    v.needs.proneA = v.needs.proneB = 1;
    EXPECT_EQ(theDiagnosisDialog::ComposeLetter(v), kGreeting + S(79));
    v.needs.proneB = 0;
    EXPECT_EQ(theDiagnosisDialog::ComposeLetter(v), kGreeting + S(78));
}

TEST_F(DiagnosisLetter, SevenSymptomsFollowTheInfectionInTheClinicsOrder) {
    auto p = Patient();
    CVillager& v = *p;
    for (uint8_t& d : v.needs.disease) d = 1;
    // The prone flags are not set here, so the letter opens with string 77. The rash sentence ends
    // in one space and the others in two, which the exact comparison needs.
    const std::string expected = kGreeting + S(77) + "You may want to take some peptic syrup for your stomach.  " +
                                 "Try an anti-inflammatory pill for your headache.  " +
                                 "Try some antitussive syrup for that cough.  " +
                                 "Some cortisone cream should help clear up that skin rash. " +
                                 "Some antihistamine should help clear up your nose.  " +
                                 "A throat lozenge would help relieve your sore throat.  " +
                                 "We're sorry, but we can't help you with the hiccups.  ";
    EXPECT_EQ(theDiagnosisDialog::ComposeLetter(v), expected);
}

TEST_F(DiagnosisLetter, LowFertilityIsMentionedOnlyToAWorkingVillagerBelow35) {
    struct Case {
        int job, fertility;
        bool mentioned;
    };
    // The limit is exclusive: 34 is mentioned, 35 is not. Job -1 keeps the sentence out even at
    // fertility 1.
    const Case cases[] = {{5, 34, true}, {5, 35, false}, {-1, 34, false}, {-1, 1, false}, {120, 10, true}};
    for (const Case& c : cases) {
        auto p = Patient();
        CVillager& v = *p;
        v.career.job = c.job;
        v.needs.fertility = c.fertility;
        const std::string letter = theDiagnosisDialog::ComposeLetter(v);
        EXPECT_EQ(letter.find(S(87)) != std::string::npos, c.mentioned) << c.job << " " << c.fertility;
    }
}

TEST_F(DiagnosisLetter, OkEscAndReturnCloseTheLetterWithMinusOne) {
    auto p = Patient();
    CVillager& v = *p;
    for (int key : {kivKey_Esc, kivKey_Return}) {
        theDiagnosisDialog dialog(v);
        EXPECT_FALSE(dialog.OnKey(kivKey_Pressed, 'x', 'x'));
        EXPECT_EQ(dialog.GetResult(), 0u);
        EXPECT_TRUE(dialog.OnKey(kivKey_Pressed, key, 0));
        // The result is unsigned, so -1 is stored as 0xFFFFFFFF and has to be cast back before
        // comparing.
        EXPECT_EQ(static_cast<int32_t>(dialog.GetResult()), -1);
    }
    theDiagnosisDialog dialog(v);
    EXPECT_TRUE(dialog.OnSystem(kivNotify_Clicked, 7)) << "every click is consumed";
    EXPECT_EQ(dialog.GetResult(), 0u);
    EXPECT_FALSE(dialog.OnSystem(12, 1));
}

}  // namespace
