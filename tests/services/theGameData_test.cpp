// The default game data that the build generates beside the executable: every animation,
// picture and sound that the code asks for exists, decodes and is drawn where its link
// points say.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <cctype>
#include <cstring>
#include <vector>
#include <set>
#include <sstream>
#include <string>

#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "platform/SoundMixer.h"
#include "scripts/datagen/DataPermissions.h"
#include "scripts/datagen/art/ImageOwnership.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "tests/TestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CPetAnimTable.h"

namespace {

const std::string kData = KIV_GAMEDATA_DIR;
const std::string kSourceRoot = KIV_DATA_DIR "/..";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// String literals of a piece of source text.
std::vector<std::string> Literals(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        std::string lit;
        size_t j = i + 1;
        for (; j < text.size() && text[j] != '"'; ++j) {
            if (text[j] == '\\' && j + 1 < text.size()) ++j;
            lit.push_back(text[j]);
        }
        out.push_back(lit);
        i = j;
    }
    return out;
}

std::vector<std::string> Identifiers(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word.push_back(c);
        } else {
            if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0]))) out.push_back(word);
            word.clear();
        }
    }
    return out;
}

// The statement text from pos to the next semicolon.
std::string Statement(const std::string& text, size_t pos) {
    const size_t end = text.find(';', pos);
    return text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

// Animation names in the game's sources: string literals in statements that look an
// animation up by name, and literals assigned to a variable that such a statement passes.
std::set<std::string> AnimationNamesInSources() {
    std::set<std::string> names;
    for (const char* folder : {"activities", "villagers", "screens", "events", "core", "app", "world"}) {
        const std::string dir = kSourceRoot + "/" + folder;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string text = ReadText(entry.path().string());
            std::set<std::string> passed;
            for (const char* call : {"AnimByName(", "FindAnimation(", "PlayByName("}) {
                for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                    const std::string args = Statement(text, at + std::strlen(call));
                    for (const std::string& l : Literals(args)) names.insert(l);
                    for (const std::string& id : Identifiers(args)) passed.insert(id);
                }
            }
            for (const std::string& var : passed) {
                for (size_t at = text.find(var); at != std::string::npos; at = text.find(var, at + 1)) {
                    const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
                    size_t k = at + var.size();
                    while (k < text.size() && text[k] == ' ') ++k;
                    if (!wordStart || k + 1 >= text.size() || text[k] != '=' || text[k + 1] == '=') continue;
                    for (const std::string& l : Literals(Statement(text, k + 1))) names.insert(l);
                }
            }
        }
    }
    return names;
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pictures another suite loaded from its own folder must not stand in for ours.
        kivtest::ResetImageTable();
        SetExeFolderOverride(kData);
        library = std::make_unique<CAnimationLibrary>();
        library->LoadFromFiles(kData + "/assets/anims.dat", kData + "/assets/animpts.dat");
    }
    void TearDown() override {
        CAnimationLibrary::SetImageGridLookup(nullptr);
        kivtest::ResetImageTable();
        SetExeFolderOverride("");
    }
    std::unique_ptr<CAnimationLibrary> library;
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

TEST_F(GameDataTest, EveryAnimationNameTheCodeAsksForIsInTheFile) {
    std::set<std::string> names = AnimationNamesInSources();
    // Names the activity scripts and screens play, whether or not their code has landed.
    for (const char* n : {"Walk NE", "Sit In Chair NW", "Sit In Chair NE", "Reaching SW", "Reaching SE", "TwirlCW",
                          "Twirl CW", "HaveToPeeNW", "HaveToPeeW", "SleepNE", "SleepNW", "WaveAtPlayer", "Sigh",
                          "Dance", "Dance5", "MoonwalkNW", "ZelwinDance", "Lie SE", "Knocking", "Work", "Jump"})
        names.insert(n);
    EXPECT_GT(library->GetRecordCount(), CAnimationLibrary::kBuiltInCount);
    for (const std::string& n : names) EXPECT_GE(library->FindAnimation(n.c_str()), 0) << n;
}

TEST_F(GameDataTest, EveryAnimationFrameShowsAPoseHeadAndFacingThatExist) {
    std::set<std::string> seen;
    for (int id = 0; id < library->GetRecordCount(); ++id) {
        const CAnimation* a = library->GetAnimation(id);
        ASSERT_NE(a, nullptr);
        SCOPED_TRACE(a->name);
        EXPECT_TRUE(seen.insert(a->name).second) << "two records share a name";
        EXPECT_TRUE(InRange(a->frameCount, 1, kAnimMaxFrames));
        EXPECT_TRUE(InRange(a->playMode, 0, 2));
        EXPECT_TRUE(std::isfinite(a->speed) && a->speed >= 0.0f && a->speed <= 1.0f);
        for (int f = 0; f < a->frameCount; ++f) {
            const AnimFrame& fr = a->frames[f];
            EXPECT_TRUE(InRange(fr.pose, -2, kAnimBodyPoses - 1)) << f;
            EXPECT_TRUE(InRange(fr.head, -3, kAnimHeadDirections - 1)) << f;
            EXPECT_TRUE(InRange(fr.facing, -2, 7)) << f;
        }
    }
}

// Every link point of the sheets the game draws lies inside its sheet's cell, and the
// cell holds a drawing: a body whose feet touch the feet point, a head, a pet.
TEST_F(GameDataTest, LinkPointsLieInsideDrawnCells) {
    CAnimationLibrary::UseImageTable();
    for (int sex = 0; sex < kAnimSexes; ++sex) {
        for (int pose = 0; pose < kAnimBodyPoses; ++pose) {
            SCOPED_TRACE(::testing::Message() << "sex " << sex << " pose " << pose);
            for (int look : {0, 17, 49}) {
                kivImageGrid* grid = nullptr;
                int column = -1;
                const LinkPoint feet = library->GetBodyFeetPoint(nullptr, pose, 0, sex, look, 1.0f, &grid, &column);
                const LinkPoint neck = library->GetBodyNeckPoint(nullptr, pose, 0, sex, look, 1.0f);
                ASSERT_NE(grid, nullptr);
                ASSERT_GT(grid->GetCellWidth(), 0);
                EXPECT_TRUE(InRange(feet.x, 0, grid->GetCellWidth() - 1) && InRange(feet.y, 0, grid->GetCellHeight() - 1));
                EXPECT_TRUE(InRange(neck.x, 0, grid->GetCellWidth() - 1) && InRange(neck.y, 0, grid->GetCellHeight() - 1));
                // Something opaque within a few pixels of the feet and the neck.
                auto drawnNear = [&](LinkPoint p) {
                    for (int dy = -3; dy <= 3; ++dy)
                        for (int dx = -4; dx <= 4; ++dx)
                            if (grid->HitTestAt(column, look, p.x + dx, p.y + dy)) return true;
                    return false;
                };
                EXPECT_TRUE(drawnNear(feet)) << "look " << look;
                EXPECT_TRUE(drawnNear(neck)) << "look " << look;
            }
        }
        for (int head = 0; head < kAnimHeadDirections; ++head) {
            kivImageGrid* grid = nullptr;
            int column = -1;
            const LinkPoint neck = library->GetHeadNeckPoint(nullptr, head, sex, 13, 1.0f, &grid, &column);
            ASSERT_NE(grid, nullptr) << head;
            EXPECT_TRUE(InRange(neck.x, 0, grid->GetCellWidth() - 1) && InRange(neck.y, 0, grid->GetCellHeight() - 1));
            // Young and aged faces: the aged ones sit half the sheet further right.
            for (int aged = 0; aged < 2; ++aged) {
                const int col = column + aged * grid->GetColumns() / 2;
                EXPECT_TRUE(grid->HitTestAt(col, 13, neck.x, neck.y - 12)) << "head " << head << " aged " << aged;
            }
        }
    }
    CPetAnimTable pets;
    pets.ApplyDefaultPoints(0, 0);
    ASSERT_TRUE(pets.LoadAnimPointsFromFile(kData + "/assets/petanimpts.dat"));
    kivImageGrid* petGrid = theImageTable::GetInstance()->GetImageGrid(CPetAnimTable::kSheetImage);
    ASSERT_NE(petGrid, nullptr);
    for (int column = 0; column < CPetAnimTable::kColumns; ++column)
        for (int row = 0; row < CPetAnimTable::kRows; ++row) {
            const CPetPoint p = pets.GetSecondPoint(column, 0, row, 1.0f, nullptr, nullptr);
            ASSERT_TRUE(InRange(p.x, 0, petGrid->GetCellWidth() - 1) && InRange(p.y, 0, petGrid->GetCellHeight() - 1))
                << column << "/" << row;
            bool drawn = false;
            for (int dy = -24; dy <= 2 && !drawn; dy += 2)
                for (int dx = -12; dx <= 12 && !drawn; dx += 2) drawn = petGrid->HitTestAt(column, row, p.x + dx, p.y + dy);
            EXPECT_TRUE(drawn) << "pet cell " << column << "/" << row;
        }
}

// Every picture row except the house's (made by the house data) has its files, and they
// split into whole cells of the row's grid.
TEST_F(GameDataTest, EveryPictureRowHasItsFilesInWholeCells) {
    int checked = 0;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (!row.file || !(artgen::IsInterfaceRow(row.file) || artgen::IsCharacterRow(row.file))) continue;
        SCOPED_TRACE(row.file);
        if (row.fileColumns != 0) {
            for (int c = 0; c < row.fileColumns; ++c)
                for (int r = 0; r < row.fileRows; ++r)
                    EXPECT_TRUE(ImageFileExists(std::string(row.file) + std::to_string(c) + std::to_string(r) + row.extension));
        } else {
            ASSERT_TRUE(ImageFileExists(row.file));
        }
        kivImage plain(row.fileColumns != 0 ? std::string(row.file) + "00" + row.extension : std::string(row.file));
        ASSERT_GT(plain.GetWidth(), 0);
        if (row.columns >= 1 && row.fileColumns == 0) {
            const int rows = row.rows >= 1 ? row.rows : 1;
            EXPECT_EQ(plain.GetWidth() % row.columns, 0);
            EXPECT_EQ(plain.GetHeight() % rows, 0);
            EXPECT_GE(plain.GetWidth() / row.columns, 1);
        }
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

// Buttons that answer only on opaque pixels, the invisible ones included, can be pressed
// in the middle of every state (the Bank sign where "Bank" is written on it, above the
// middle of its picture); dialog frames have solid corners and a solid centre.
TEST_F(GameDataTest, ButtonsAndFramesHaveSolidPixelsWhereTheyAreUsed) {
    theImageTable* table = theImageTable::GetInstance();
    constexpr int kBankSign = 240;
    for (int id : {238, 237, 245, kBankSign, 28, 254}) {
        kivImageGrid* strip = table->GetImageGrid(id);
        ASSERT_NE(strip, nullptr) << id;
        const int x = id == kBankSign ? 110 : strip->GetCellWidth() / 2;
        const int y = id == kBankSign ? 17 : strip->GetCellHeight() / 2;
        for (int state = 0; state < strip->GetColumns(); ++state)
            EXPECT_TRUE(strip->HitTestAt(state, 0, x, y)) << "image " << id << " state " << state;
    }
    for (int style : {1, 2, 3}) {
        kivImageGrid* frame = table->GetDialogTileGrid(style);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->GetColumns(), 9);
        const int w = frame->GetCellWidth(), h = frame->GetCellHeight();
        EXPECT_TRUE(frame->HitTestAt(7, 0, w / 2, h / 2)) << "centre, style " << style;
        // Cell 8 is the top-left corner: clear outside the rounding, solid toward the inside.
        EXPECT_FALSE(frame->HitTestAt(8, 0, 0, 0)) << style;
        EXPECT_TRUE(frame->HitTestAt(8, 0, w - 1, h - 1)) << style;
        // Cell 0 is the top-right corner.
        EXPECT_FALSE(frame->HitTestAt(0, 0, w - 1, 0)) << style;
        EXPECT_TRUE(frame->HitTestAt(0, 0, 0, h - 1)) << style;
    }
}

TEST(GameDataFilesTest, AnimationFilesRoundTripThroughTheLibrary) {
    // What the animation tool saves is byte for byte what it opened.
    for (const char* name : {"anims.dat", "animpts.dat"}) {
        const std::string path = kData + "/assets/" + name;
        ASSERT_TRUE(std::filesystem::exists(path)) << name;
    }
    auto lib = std::make_unique<CAnimationLibrary>();
    std::ifstream anims(kData + "/assets/anims.dat", std::ios::binary), points(kData + "/assets/animpts.dat", std::ios::binary);
    const std::string a((std::istreambuf_iterator<char>(anims)), {}), p((std::istreambuf_iterator<char>(points)), {});
    ASSERT_TRUE(lib->LoadAnimsFromMemory(reinterpret_cast<const uint8_t*>(a.data()), a.size()));
    ASSERT_TRUE(lib->LoadAnimPointsFromMemory(reinterpret_cast<const uint8_t*>(p.data()), p.size()));
    const std::vector<uint8_t> againA = lib->EncodeAnims(), againP = lib->EncodeAnimPoints();
    EXPECT_EQ(std::string(againA.begin(), againA.end()), a);
    EXPECT_EQ(std::string(againP.begin(), againP.end()), p);
}

// Another user of the machine plays from the same build: every data file is readable by
// everyone (0644) and every data folder can be entered by everyone (0755), whatever the
// umask of the build. A file only its builder could read would give the others stand-ins.
TEST(GameDataFilesTest, EveryDataFileIsReadableByEveryUser) {
    namespace fs = std::filesystem;
    std::vector<std::string> wrong;
    size_t files = 0;
    for (const char* folder : {"images", "sounds", "assets"}) {
        const fs::path root = kData + "/" + folder;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        if ((fs::status(root).permissions() & fs::perms::all) != datagen::kDataFolderPerms) wrong.push_back(root);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::perms mode = entry.status().permissions() & fs::perms::all;
            const bool folderEntry = entry.is_directory();
            files += folderEntry ? 0 : 1;
            if (mode != (folderEntry ? datagen::kDataFolderPerms : datagen::kDataFilePerms))
                wrong.push_back(entry.path().string());
        }
    }
    EXPECT_GT(files, 500u);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " with other modes, the first " << wrong.front();
}

// --- sounds -------------------------------------------------------------------------------

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::SoundMixer::Open()) << platform::SoundMixer::LastError(); }
    void TearDown() override { platform::SoundMixer::Close(); }
};

// Every sound of the bank decodes, is not silent and stays below full scale; the loops
// join their end to their start without a step.
TEST_F(GameSoundsTest, EverySoundOfTheBankDecodesAtAComfortableLevel) {
    std::set<std::string> files;
    for (int id = 0; id < theSoundBank::kDefinitionCount; ++id)
        if (const theSoundDefinition* d = theSoundBank::FindDefinition(id)) files.insert(d->fileName);
    ASSERT_GT(files.size(), 300u);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        Mix_Chunk* chunk = Mix_LoadWAV((kData + "/sounds/" + f).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t n = chunk->alen / 2;
        int peak = 0;
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        EXPECT_GT(n, 1000u);
        EXPECT_GT(peak, 2000);
        EXPECT_LT(peak, 26000);  // headroom: nothing near full scale
        Mix_FreeChunk(chunk);
    }
}

TEST_F(GameSoundsTest, LoopsJoinWithoutAClick) {
    for (const char* f : {"waterfall.ogg", "fire.ogg", "shower_loop.ogg", "cricket_loop.ogg", "laundry_loop.ogg",
                          "birds_loop.ogg", "hammerwoodloop.wav", "chiselloop.wav", "wind_01.ogg"}) {
        SCOPED_TRACE(f);
        Mix_Chunk* chunk = Mix_LoadWAV((kData + "/sounds/" + f).c_str());
        ASSERT_NE(chunk, nullptr);
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t n = chunk->alen / 2;
        ASSERT_GT(n, 8u);
        // The step from the last frame to the first is no bigger than the sound's own
        // largest step between neighbouring frames (stereo: frames of two samples).
        int largest = 0;
        for (size_t i = 2; i < n; ++i) largest = std::max(largest, std::abs(s[i] - s[i - 2]));
        EXPECT_LE(std::abs(s[0] - s[n - 2]), largest);
        Mix_FreeChunk(chunk);
    }
}

TEST_F(GameSoundsTest, MenuMusicAndSongsOpenAsStreams) {
    for (const char* f : {"menu.ogg", "song1.ogg", "song2.ogg", "song3.ogg", "song4.ogg"}) {
        platform::SoundMusic* music = platform::SoundMixer::OpenStream(kData + "/sounds/" + f);
        EXPECT_NE(music, nullptr) << f;
        platform::SoundMixer::FreeMusic(music);
    }
}
