/*
 * Creates, names, stores and repairs the personal data of a villager. Init draws the random values
 * and leaves the name empty; GenerateName then fills it according to the gender already set, so
 * gender must be settled first. Transfer moves the fields to or from a record stream without
 * checking their values, which is why Sanitize has to follow a read before looks and names are
 * used.
 */
#include "villagers/CVillagerIdentity.h"

#include <algorithm>
#include <cstring>

#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "services/theStringTable.h"

const char* const kMaleNames =
    "Ajax,Alex,Amaretto,Apollo,Archie,Arrow,Astro,Atom,Beamer,Bin,Bistro,Bit,Bluff,Boeing,Bonzo,Bono,Bosh,"
    "Bot,Buck,Bug,Buzz,Camino,Chad,Chip,Click,Cirrus,Colonel,Comet,Cosmo,Cooper,Crimson,Cursor,Cyber,Dante,"
    "Doc,Droid,Droopy,Duke,Dynamite,Epsilon,Excel,Flicker,Floppy,Font,Frankie,Friday,Fulcrum,Garry,Gemini,"
    "Gigo,Glitch,Greco,Habit,Hacker,Hal,Harry,Havoc,Hippo,Hiro,Hobbit,Hobo,Homer,Hoot,Hopi,Hub,Hubby,Humph,"
    "Ice,Idol,Inch,Ink,Input,Jerry,Jester,Jet,Jumbo,Junior,Kel,Kita,Lagos,Legend,Leo,Lex,Limbo,Link,Logic,"
    "Login,Logo,Load,Loot,Loyal,Lucky,Lux,Kin,Kudos,Linux,Maestro,Metro,Micro,Macro,Mago,Malibu,Master,Max,"
    "Merlino,More,Moss,Nap,Nero,Nobel,Nomad,Nugget,Oslo,Omicron,Opus,Orbit,Otto,Peanut,Phantom,Piccolo,Ping,"
    "Pod,Pong,Ponto,Pop,Rialto,Rio,Rudi,Sam,Saffron,Seven,Snap,Spider,Spot,Unix,Tech,Timmy,Tiny,Toby,Token,"
    "Tommy,Tonic,Tux,Typo,Uolle,Vector,Volt,Vulcano,Yodo,Yogi,Yuri,Wired,Zago,Zest,Zigo,Zip,Zif,Zulu,";

const char* const kFemaleNames =
    "Ada,Adware,Aipad,Ata,Atlas,Adope,Alfa,Alina,Annie,Apple,Aspen,Asta,Atara,Aurora,Eudora,Eva,Babette,Baci,"
    "Basilica,Becky,Bib,Bitmap,Beta,Betty,Bijou,Bliss,Blondie,Bonny,Boots,Bubbles,Burca,Callie,Camden,Candy,"
    "Capadocia,Carrera,Chaka,City,Cocoa,Cookie,Corona,Dakota,Decibel,Decimal,Deb,Diskette,Dollar,Dora,"
    "Electra,Elsa,Emma,Etna,Evita,Fabula,Fate,Flash,Frau,Freckles,Gaga,Galatia,Gallia,Gemma,Geometry,Giga,"
    "Gipsi,Global,Happi,Icona,Inky,Iota,Java,Jet,Jpeg,Jura,Kaiser,Kara,Karma,Laila,Libra,Logica,Lola,Luna,"
    "Luce,Lutetia,Magica,Mafalda,Map,Meteora,Mime,Montana,Mysti,Nappa,Odessa,Omega,Opali,Oriona,Pacifica,"
    "Pam,Pan,Papiri,Paprika,Parker,Pasha,Peni,Pepper,Peta,Pinki,Pixel,Pixie,Portal,Primary,Prisma,Proxy,"
    "Puma,Purple,Ribbons,Ro,Roxy,Rubella,Rupee,Rusty,Samba,Sampi,Siberia,Sigma,Skye,Smiley,Sonoma,Sprite,"
    "Spell,Stella,Star,Sumatra,Sunny,Taffy,Tilde,Tiny,Twinkle,Uffa,Utopia,Vanilla,Vegas,Verona,Veronica,"
    "Vesta,Vista,Viva,Webby,Wifi,Wiki,Wizzy,Yotta,Zappa,Zebi,Zebra,Zest,Zia,Zodiac,";

// Syllables are separated by spaces, unlike the comma-separated name lists, because
// PickRandomWordPair reads them and not CopyListItem. A pair is one prefix and one suffix, such as
// Brun and etto.
const char* const kMaleNamePrefixes = "Ak Brun Bing Bur Bal Bo Log Farg Beng Art Steph Cris Franc Marc Greg D T Gep Pier Paul Kik";
const char* const kMaleNameSuffixes = "o olo hi ozo ono etto ino ico one ur or u ory i";
const char* const kFemaleNamePrefixes =
    "Soph Adr Mar Fab L Lil Br Kat Sandr Ak Fel Soon Br Fr Ros Krist Bren Saph P Trish Penn Fran Jess Luc Car Marg";
const char* const kFemaleNameSuffixes = "iana ia ania ella etta esse ette y ie ila ina ola a";

namespace {

// A look outside 0..49 becomes 0 and not the nearest row, so 50 gives 0 as well.
int32_t ClampLook(int32_t look) {
    return look >= 0 && look < CVillagerIdentity::kLookRows ? look : 0;
}

template <size_t N>
void Terminate(char (&text)[N]) {
    text[N - 1] = '\0';
}

}  // namespace

// Skips one comma per position, then copies up to the next comma. From "Ada,Adware,Aipad",
// position 2 passes two commas and yields Aipad; with a size of 4 it is cut to Aip plus the
// terminator. The destination is emptied first, so every early return after that leaves a valid
// empty text.
void CopyListItem(char* destination, size_t size, const char* list, int position) {
    if (!destination || size == 0) return;
    destination[0] = '\0';
    if (!list || position < 0) return;
    const char* at = list;
    for (int i = 0; i < position; ++i) {
        at = std::strchr(at, ',');
        if (!at) return;
        ++at;
    }
    size_t length = std::strcspn(at, ",");
    length = std::min(length, size - 1);
    std::memcpy(destination, at, length);
    destination[length] = '\0';
}

void CVillagerIdentity::Init() {
    age = 0;
    // RandomInt(100) gives 0..99, so each gender gets 50 of the 100 values.
    gender = RandomInt(100) > 49 ? 1 : 0;
    nameIndex = 1 + RandomInt(99);
    familyValue = 1 + RandomInt(99);
    std::memset(firstName, 0, sizeof firstName);
    bodyLook = RandomInt(kLookRows);
    headLook = RandomInt(kLookRows);
    std::memset(fatherName, 0, sizeof fatherName);
    std::memset(motherName, 0, sizeof motherName);
    fatherHeadLook = fatherBodyLook = motherHeadLook = motherBodyLook = 0;
    pregnancyFatherSlot = 0;
    std::memset(pregnancyFatherName, 0, sizeof pregnancyFatherName);
    pregnancyFatherBodyLook = pregnancyFatherHeadLook = 0;
}

void CVillagerIdentity::GenerateName(int32_t family) {
    // Drawn even when a syllable pair is chosen below, so nameIndex does not always tell where
    // firstName came from.
    nameIndex = 1 + RandomInt(kNameListSize);
    // A random family value lies in 1..50 here, while Init draws from 1..99.
    familyValue = family == -1 ? 1 + RandomInt(50) : family;
    const bool female = gender == 1;
    std::memset(firstName, 0, sizeof firstName);
    if (RandomInt(100) < 50) {
        PickRandomWordPair(firstName, kFirstNameField, female ? kFemaleNamePrefixes : kMaleNamePrefixes,
                           female ? kFemaleNameSuffixes : kMaleNameSuffixes);
        return;
    }
    CopyListItem(firstName, sizeof firstName, female ? kFemaleNames : kMaleNames, nameIndex);
}

// The order of calls is the file layout: 16 bytes of numbers, 25 + 3 for the first name (44), 8 of
// looks (52), two names of 26 (104), 16 of parent looks (120), the slot (124), 24 + 4 for the last
// name (152) and 8 of looks, 160 in all. The villager's own and its parents' looks go head first,
// the pregnancy looks body first.
void CVillagerIdentity::Transfer(kivRecordStream& s, CVillagerIdentity& id) {
    const size_t base = s.Offset();
    s.I32(id.age);
    s.I32(id.gender);
    s.I32(id.nameIndex);
    s.I32(id.familyValue);
    s.Text(id.firstName, kFirstNameField, kFirstNameField - 1);
    s.Padding(3);
    s.I32(id.headLook);
    s.I32(id.bodyLook);
    s.Text(id.fatherName, kParentNameField, kParentNameField - 1);
    s.Text(id.motherName, kParentNameField, kParentNameField - 1);
    s.I32(id.fatherHeadLook);
    s.I32(id.fatherBodyLook);
    s.I32(id.motherHeadLook);
    s.I32(id.motherBodyLook);
    s.I32(id.pregnancyFatherSlot);
    s.Text(id.pregnancyFatherName, kPregnancyNameField, kPregnancyNameField - 1);
    s.Padding(4);
    s.I32(id.pregnancyFatherBodyLook);
    s.I32(id.pregnancyFatherHeadLook);
    s.Expect(base + kSize, "villager identity layout");
}

void CVillagerIdentity::Sanitize() {
    age = std::clamp(age, 0, kMaxAge);
    if (gender != 0 && gender != 1) gender = 0;
    if (nameIndex < 1 || nameIndex > kNameListSize) nameIndex = 1;
    if (familyValue < 1 || familyValue > 99) familyValue = 1;
    headLook = ClampLook(headLook);
    bodyLook = ClampLook(bodyLook);
    fatherHeadLook = ClampLook(fatherHeadLook);
    fatherBodyLook = ClampLook(fatherBodyLook);
    motherHeadLook = ClampLook(motherHeadLook);
    motherBodyLook = ClampLook(motherBodyLook);
    pregnancyFatherBodyLook = ClampLook(pregnancyFatherBodyLook);
    pregnancyFatherHeadLook = ClampLook(pregnancyFatherHeadLook);
    // Values from -1 to 36 are kept; anything else becomes -1.
    if (pregnancyFatherSlot < -1 || pregnancyFatherSlot > 36) pregnancyFatherSlot = -1;
    Terminate(firstName);
    Terminate(fatherName);
    Terminate(motherName);
    Terminate(pregnancyFatherName);
}
