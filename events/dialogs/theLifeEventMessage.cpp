/*
 * Picks the title, a random quote and a picture for a life event from one table, then shows them
 * as a letter. Composing is kept apart from showing, so a letter can be made without opening a
 * box.
 */
#include "events/dialogs/theLifeEventMessage.h"

#include "engine/kivRandom.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "services/theImageIds.h"
#include "services/theStringTable.h"

namespace {

constexpr int kTitleSize = 300;
constexpr int kPlainStyle = 0;

struct LifeEventMessageDef {
    int type;
    int title;
    int firstQuote;
    int quoteCount;
    // A second picture for a kind needs this array made longer as well as a higher pictureCount.
    int pictures[1];
    int pictureCount;
};
// type, title string id, first quote string id, quote count, picture image ids, count
constexpr LifeEventMessageDef kLifeEventMessages[] = {
    {1, eString_WeddingTitle, eString_WeddingQuote1, 13, {eImage_wedding}, 1},
    {2, eString_BirthTitle, eString_BirthQuote1, 11, {eImage_birth}, 1},
    {3, eString_PromotionTitle, eString_PromotionQuote1, 15, {eImage_promotion}, 1},
    {4, eString_DeathTitle, eString_DeathQuote1, 13, {eImage_death}, 1},
    {5, eString_CollegeTitle, eString_CollegeQuote1, 12, {eImage_college}, 1},
};

}  // namespace

LifeEventLetter ComposeLifeEventLetter(int kind, const char* name, const char* secondName) {
    LifeEventLetter letter;
    for (const LifeEventMessageDef& row : kLifeEventMessages) {
        if (row.type != kind || row.quoteCount <= 0 || row.pictureCount <= 0) continue;
        char title[kTitleSize] = {};
        theStringTable::FormatString(title, kTitleSize, row.title, name, 0, 0, secondName, 1);
        letter.found = true;
        letter.title = title;
        // The quotes of a kind must have consecutive string ids, since the draw is added to the
        // first: a draw of 4 for a birth takes eString_BirthQuote1 + 4. The picture is drawn as
        // well even where a kind has just one, so each letter found uses two random numbers.
        const int quote = RandomInt(row.quoteCount);
        const int picture = RandomInt(row.pictureCount);
        letter.quote = theStringTable::GetString(row.firstQuote + quote);
        letter.picture = row.pictures[picture];
        return letter;
    }
    return letter;
}

int ShowLifeEventMessage(kivScene* parent, int kind, const char* name, const char* secondName) {
    const LifeEventLetter letter = ComposeLifeEventLetter(kind, name, secondName);
    if (!letter.found) return ShowMessageBoxText(parent, "Life Event not found!", kPlainStyle, false);
    return ShowLetterBox(parent, letter.title.c_str(), letter.picture, letter.quote, 0);
}
