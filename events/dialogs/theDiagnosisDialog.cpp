/*
 * Composes a letter about one villager's health and shows it in a dialog with a single button.
 * ComposeLetter turns the villager's flags and fertility into sentences from the string table, and
 * the constructor wraps that text to the dialog's width and places it under a header. The letter
 * is composed once, during construction, so later changes to the villager don't alter an open
 * dialog. Return and Esc are turned into a click on the button, so keyboard and mouse close it
 * through the same path in OnSystem.
 */
#include "events/dialogs/theDiagnosisDialog.h"

#include <vector>

#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledBackground.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"

namespace {

constexpr int kOkImage = eImage_btn_green;
constexpr int kOkString = eOK;
constexpr int kClickSound = eSound_ButtonSwitch;
constexpr int kHeaderString = eString_DiagnosisHeader;
constexpr int kIntroString = eString_DiagnosisIntro;
constexpr int kNoInfectionString = eString_DiagnosisNoInfection;
constexpr int kMildInfectionString = eString_DiagnosisMildInfection;
constexpr int kSevereInfectionString = eString_DiagonsisSevereInfection;
constexpr int kLowFertilityString = eString_DiagnosisLowFertility;
constexpr int kLowFertility = 35;
// The clinic's letter is written in black: it comes on the letters' paper, where black
// reads, rather than on the dialogs' dark inside, which carries white and green words.
constexpr int kFrameStyle = 1;
constexpr int kLeft = 0;
constexpr int kCentred = 1;

// disease flag (0 hiccups .. 6 nose), sentence: in the order the letter lists them
struct SymptomRow {
    int disease;
    int sentence;
};
// Each row's first number indexes the villager's disease array. A flag without a row here would
// never be mentioned in the letter.
constexpr SymptomRow kSymptoms[] = {
    {2, eString_DiagnosisStomachSymptom},  // stomach
    {3, eString_DiagnosisHeadSymptom},     // headache
    {4, eString_DiagnosisLungSymptom},     // cough
    {5, eString_DiagnosisSkinSymptom},     // skin rash
    {6, eString_DiagnosisNoseSymptom},     // nose
    {1, eString_DiagnosisThroatSymptom},   // sore throat
    {0, eString_DiagnosisHiccupSymptom},   // hiccups
};

// Keeps the letter within kLetterSize, counting the terminator. A sentence that doesn't fit is
// cut: with 10 characters of room left, one of 25 adds its first 10, and later calls add nothing.
void Append(std::string& letter, int stringId) {
    const size_t room = theDiagnosisDialog::kLetterSize - 1;
    if (letter.size() >= room) return;
    letter.append(theStringTable::GetString(stringId), 0, room - letter.size());
}

}  // namespace

std::string theDiagnosisDialog::ComposeLetter(const CVillager& v) {
    char intro[kLetterSize];
    theStringTable::FormatString(intro, kLetterSize, kIntroString, v.identity.firstName, 0, 0, nullptr, 0);
    std::string letter = intro;
    const CVillagerNeeds& n = v.needs;
    // Exactly one of the three sentences is added; proneB outranks proneA when both are set.
    Append(letter, n.proneB ? kSevereInfectionString : n.proneA ? kMildInfectionString : kNoInfectionString);
    // Sentences follow the table's order, not the flag numbers: with flags 0 and 2 set, the
    // stomach comes before the hiccups.
    for (const SymptomRow& row : kSymptoms)
        if (n.disease[row.disease]) Append(letter, row.sentence);
    // The comparison is strict, so a fertility of 34 adds the sentence and 35 doesn't; a villager
    // in career group 0 never gets it.
    if (v.career.GetCareerGroup() != 0 && n.fertility < kLowFertility) Append(letter, kLowFertilityString);
    return letter;
}

theDiagnosisDialog::theDiagnosisDialog(const CVillager& villager) : kivTiledDialog(true), m_villager(villager) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(kFrameStyle) : nullptr, kWidth, kHeight);
    const int W = GetFrame() ? GetFrame()->GetWidth() : kWidth;
    const int H = GetFrame() ? GetFrame()->GetHeight() : kHeight;
    kivScreen* screen = kivScreen::GetInstance();
    kivFont* font = screen ? screen->GetDefaultFont() : nullptr;
    // The text height is the unit for placing the header and body: at 20, they go to y 20 and 80.
    // Without a font it is 0 and both go to the top.
    const int h = font ? font->GetTextHeight(nullptr) : 0;

    auto* ok = new kivButton(kOkId, images ? images->GetImageGrid(kOkImage) : nullptr, 0, 0, this, false);
    ok->SetLabel(theStringTable::GetString(kOkString), kivColour_White, kivColour_White, kivColour_White, nullptr);
    if (theSoundBank* sounds = theSoundBank::GetInstance()) ok->SetSounds(sounds->GetSound(kClickSound), nullptr);
    const int b = ok->GetWidth(), c = ok->GetHeight();
    // This works out to the middle: with W 400 and b 100 it gives 75 + 75 = 150, leaving 150 on
    // each side. One button height stays free below.
    ok->MoveTo((W - 5 * b / 2) / 2 + 3 * b / 4, H - 2 * c);

    auto* header = new kivTextControl(this, h, h, theStringTable::GetString(kHeaderString), kLeft, nullptr, 1.0f);
    header->SetColours(kivColour_Black, 0);

    const std::string letter = ComposeLetter(villager);
    if (font) {
        // The buffer starts zeroed and is as large as the longest letter plus its terminator.
        // Wrapping to W - 40 leaves 20 on each side of the centred body.
        std::vector<char> wrapped(kLetterSize);
        font->WrapText(letter.c_str(), wrapped.data(), kLetterSize, W - 40, true, 1.0f);
        m_body = wrapped.data();
    } else {
        // With no font to measure by, the letter is shown unwrapped.
        m_body = letter;
    }
    auto* body = new kivTextControl(this, W / 2, 4 * h, m_body.c_str(), kCentred, nullptr, 1.0f);
    body->SetColours(kivColour_Black, 0);
    AddChild(ok);
    AddChild(header);
    AddChild(body);
}

// The button, header and body were created with new and handed to AddChild, so they are released
// here.
theDiagnosisDialog::~theDiagnosisDialog() { DeleteChildren(); }

bool theDiagnosisDialog::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || (code != kivKey_Esc && code != kivKey_Return)) return false;
    OnSystem(kivNotify_Clicked, kOkId);
    return true;
}

bool theDiagnosisDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    // Other clicks are reported as handled but leave the dialog open. The result is -1 even for
    // OK, so it can't serve as a sign of cancelling.
    if (parameter == kOkId) {
        m_result = -1;
        EndDialog();
    }
    return true;
}
