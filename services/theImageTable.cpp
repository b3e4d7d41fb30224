#include "services/theImageTable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/kivImage.h"
#include "engine/kivImageLoader.h"
#include "engine/kivScreen.h"

namespace {

using Row = theImageTableRow;

// The rows come from the one list (theImageList.h) the eImage enumerators come from; the
// table ends in spare rows that no id reaches.
constexpr Row kRows[] = {
#define KIV_IMAGE(id, name, file, columns, rows, extension, fileColumns, fileRows, flags) \
    {id, file, columns, rows, extension, fileColumns, fileRows, flags},
#define KIV_IMAGE_AGAIN KIV_IMAGE
#include "services/theImageList.h"
#undef KIV_IMAGE
#undef KIV_IMAGE_AGAIN
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
};
static_assert(std::size(kRows) == theImageTable::kRowCount);

// Loaded pictures and counts live beside the table, so that they outlast the singleton
// like the table itself does.
struct RowState {
    int32_t references = 0;
    kivImage* image = nullptr;
    kivImageStrip* strip = nullptr;
    kivImageGrid* grid = nullptr;
};
std::array<RowState, theImageTable::kRowCount> g_state;
theImageTable* g_instance = nullptr;
std::vector<int>* g_taken = nullptr;  // ids handed out while recording

// Sheets with a row of cells per villager look (bodies, actions, seated poses, heads, big
// heads, close-ups) or per pet kind: their rows are decoded apart, so that only the
// looks something draws are held.
constexpr int kSheetsWithRowsApart[] = {eImage_pet_grid, eImage_bigheads, eImage_highrez_bodies_final2,
                                        eImage_female_heads, eImage_female_bodies00, eImage_female_actions00,
                                        eImage_female_sit00, eImage_male_heads, eImage_male_bodies00,
                                        eImage_male_actions00, eImage_male_sit00};

kivGridRows RowsOf(const Row& row) {
    for (int id : kSheetsWithRowsApart)
        if (row.id == static_cast<uint32_t>(id) && row.rows > 1) return kivGridRows::Apart;
    return kivGridRows::Together;
}

// Every draw looks its picture up by id, and ids past a gap in the table no longer sit at
// their own index: the rows are indexed by id once.
int RowIndex(int id) {
    static const std::vector<int> kIndexOfId = [] {
        uint32_t largest = 0;
        for (int i = 0; i < theImageTable::kRowCount; ++i) largest = std::max(largest, kRows[i].id);
        std::vector<int> index(static_cast<size_t>(largest) + 1, -1);
        // The first row of an id is the one found, as a search from the top would.
        for (int i = theImageTable::kRowCount - 1; i >= 0; --i) index[kRows[i].id] = i;
        return index;
    }();
    if (id < 0 || static_cast<size_t>(id) >= kIndexOfId.size()) return -1;
    return kIndexOfId[static_cast<size_t>(id)];
}

bool IsGridRow(const Row& row) { return row.rows >= 1 && row.columns >= 1; }
bool IsStripRow(const Row& row) { return row.columns >= 1 && row.rows == 0; }

void AddReference(RowState& state) {
    if (state.references < INT32_MAX) ++state.references;
    if (!g_taken) return;
    const int id = static_cast<int>(kRows[&state - g_state.data()].id);
    if (std::find(g_taken->begin(), g_taken->end(), id) == g_taken->end()) g_taken->push_back(id);
}

void FreePictures(RowState& state) {
    delete state.image;
    delete state.strip;
    delete state.grid;
    state.image = nullptr;
    state.strip = nullptr;
    state.grid = nullptr;
}

// A picture asked for at once gets its pixels now.
template <class Picture>
Picture* Finished(Picture* picture, kivDecode mode) {
    if (mode == kivDecode::Now) picture->FinishDecoding();
    return picture;
}

// The Load functions create a row's picture on first use without counting a reference:
// its size is read from the file, its pixels come when it is first drawn (kivPictureCache)
// or, asked for now, at once.
kivImage* LoadPlain(int index, kivDecode mode = kivDecode::OnUse) {
    RowState& state = g_state[index];
    if (!state.image) state.image = new kivImage(kRows[index].file ? kRows[index].file : "", kivDecode::OnUse);
    return Finished(state.image, mode);
}

kivImageStrip* LoadStrip(int index, kivDecode mode = kivDecode::OnUse) {
    RowState& state = g_state[index];
    if (!state.strip)
        state.strip = new kivImageStrip(kRows[index].file ? kRows[index].file : "", kRows[index].columns, kivDecode::OnUse);
    return Finished(state.strip, mode);
}

kivImageGrid* LoadGrid(int index, kivDecode mode = kivDecode::OnUse) {
    const Row& row = kRows[index];
    RowState& state = g_state[index];
    if (!state.grid) {
        const char* file = row.file ? row.file : "";
        state.grid = row.fileColumns != 0
                         ? new kivImageGrid(file, row.extension ? row.extension : "", row.fileColumns, row.fileRows,
                                            row.columns, row.rows, kivDecode::OnUse, RowsOf(row))
                         : new kivImageGrid(file, row.columns, row.rows, kivDecode::OnUse, RowsOf(row));
    }
    return Finished(state.grid, mode);
}

// The row's picture, made when missing, whichever kind the row holds.
kivImage* LoadAny(int index, kivDecode mode) {
    const Row& row = kRows[index];
    if (IsGridRow(row)) return LoadGrid(index, mode);
    if (IsStripRow(row)) return LoadStrip(index, mode);
    return LoadPlain(index, mode);
}

// The row's pictures, whichever exist.
std::array<kivImage*, 3> Pictures(const RowState& state) { return {state.image, state.strip, state.grid}; }

void FinishRow(RowState& state) {
    for (kivImage* picture : Pictures(state))
        if (picture && picture->IsPending()) picture->FinishDecoding();
}

}  // namespace

theImageTable* theImageTable::GetInstance() {
    if (!g_instance) g_instance = new theImageTable();
    return g_instance;
}

void theImageTable::DestroyInstance() {
    // The pictures go, and with them every hold on them: the table starts over. The
    // loader thread is joined after them, so no decode is left for a picture.
    for (RowState& state : g_state) {
        FreePictures(state);
        state.references = 0;
    }
    kivImageLoader::Get().Shutdown();
    kivPictureCache::Get().SetComeBack(kivDecode::Now);
    delete g_instance;
    g_instance = nullptr;
}

void theImageTable::SetDecodeLater(bool later) {
    kivPictureCache::Get().SetComeBack(later ? kivDecode::Later : kivDecode::Now);
}

bool theImageTable::IsDecodingLater() { return kivPictureCache::Get().GetComeBack() == kivDecode::Later; }

bool theImageTable::Preload(int id) {
    const int index = RowIndex(id);
    if (index < 0) return false;
    kivImage* picture = LoadAny(index, kivDecode::OnUse);
    picture->Keep(kivDecode::Now);
    picture->FinishDecoding();
    return true;
}

void theImageTable::RecordTakes(std::vector<int>* ids) { g_taken = ids; }

bool theImageTable::Keep(int id, kivDecode mode) {
    const int index = RowIndex(id);
    if (index < 0) return false;
    LoadAny(index, kivDecode::OnUse)->Keep(mode);
    return true;
}

bool theImageTable::KeepRow(int id, int row, kivDecode mode) {
    const int index = RowIndex(id);
    if (index < 0 || !IsGridRow(kRows[index])) return false;
    LoadGrid(index)->KeepRow(row, mode);
    return true;
}

bool theImageTable::IsRowReady(int id, int row) const {
    const int index = RowIndex(id);
    if (index < 0 || !IsGridRow(kRows[index]) || !g_state[index].grid) return false;
    return g_state[index].grid->IsRowReady(row);
}

void theImageTable::FinishPending() {
    for (RowState& state : g_state) FinishRow(state);
}

const theImageTableRow* theImageTable::FindRow(int id) {
    const int index = RowIndex(id);
    return index < 0 ? nullptr : &kRows[index];
}

const theImageTableRow& theImageTable::GetRow(int index) { return kRows[index]; }

kivImage* theImageTable::GetImage(int id) {
    const int index = RowIndex(id);
    if (index < 0) return nullptr;
    if (IsGridRow(kRows[index])) return GetImageGrid(id);
    if (IsStripRow(kRows[index])) return GetImageStrip(id);
    kivImage* image = LoadPlain(index);
    AddReference(g_state[index]);
    return image;
}

kivImageStrip* theImageTable::GetImageStrip(int id) {
    const int index = RowIndex(id);
    if (index < 0 || !IsStripRow(kRows[index])) return nullptr;
    kivImageStrip* strip = LoadStrip(index);
    AddReference(g_state[index]);
    return strip;
}

kivImageGrid* theImageTable::GetImageGrid(int id) {
    const int index = RowIndex(id);
    if (index < 0 || kRows[index].columns < 1) return nullptr;
    // A strip handed out as a grid is held like any other picture, so it counts too.
    kivImageGrid* grid = IsStripRow(kRows[index]) ? LoadStrip(index) : LoadGrid(index);
    AddReference(g_state[index]);
    return grid;
}

void theImageTable::ReleaseImage(int id, bool force) {
    const int index = RowIndex(id);
    if (index < 0) return;
    RowState& state = g_state[index];
    if (state.references > 0) {
        --state.references;
    } else if (!force) {
        return;
    }
    // Pictures with holders left stay; with none left they go when forced or flagged.
    if (state.references == 0 && (force || (kRows[index].flags & kFreeAtZero))) FreePictures(state);
}

const char* theImageTable::GetFileName(int id) const {
    const int index = RowIndex(id);
    return index < 0 ? nullptr : kRows[index].file;
}

int theImageTable::GetReferenceCount(int id) const {
    const int index = RowIndex(id);
    return index < 0 ? 0 : g_state[index].references;
}

bool theImageTable::IsLoaded(int id) const {
    const int index = RowIndex(id);
    if (index < 0) return false;
    const RowState& state = g_state[index];
    return state.image || state.strip || state.grid;
}

bool theImageTable::IsReady(int id) const {
    const int index = RowIndex(id);
    if (index < 0) return false;
    const RowState& state = g_state[index];
    bool loaded = false;
    for (const kivImage* picture : Pictures(state)) {
        if (!picture) continue;
        if (!picture->IsReady()) return false;
        loaded = true;
    }
    return loaded;
}

kivImageGrid* theImageTable::GetDialogTileGrid(int style) {
    return GetImageGrid(style == 1 ? eImage_dlgemailgrid : style == 2 ? eImage_OrangeDlgTileGrid : eImage_OrangeDlgTileGrid_292);
}

void theImageTable::GetDialogColour(uint32_t* colour, int style) {
    // (5, 76, 128, 255) for letters, else the default white.
    *colour = style == 1 ? 0xFF804C05u : 0xFFFFFFFFu;
}

void theImageTable::DrawImageCentred(int id, int x, int y) {
    kivScreen* screen = kivScreen::GetInstance();
    const int index = RowIndex(id);
    if (!screen || index < 0) return;
    const Row& row = kRows[index];
    if (IsGridRow(row)) {
        kivImageGrid* grid = LoadGrid(index);
        screen->DrawCell(grid, x - grid->GetCellWidth() / 2, y - grid->GetCellHeight() / 2, 0);
    } else if (!IsStripRow(row)) {
        kivImage* image = LoadPlain(index);
        screen->DrawImage(image, x - image->GetWidth() / 2, y - image->GetHeight() / 2);
    }
}

void theImageTable::DrawImage(int id, int x, int y, float alpha, int scalePercent) {
    DrawImageFrame(id, 0, x, y, alpha, scalePercent);
}

void theImageTable::DrawImageFrame(int id, int frame, int x, int y, float alpha, int scalePercent) {
    kivScreen* screen = kivScreen::GetInstance();
    const int index = RowIndex(id);
    if (!screen || index < 0) return;
    const Row& row = kRows[index];
    if (IsStripRow(row)) {
        screen->DrawCell(LoadStrip(index), x, y, frame);
    } else if (IsGridRow(row)) {
        if (scalePercent == 100)
            screen->DrawCellAlpha(LoadGrid(index), x, y, frame, alpha);
        else
            screen->DrawCellAlphaScaled(LoadGrid(index), x, y, frame, alpha, scalePercent, true);
    } else if (scalePercent == 100) {
        screen->DrawImageAlpha(LoadPlain(index), x, y, alpha);
    } else {
        screen->DrawImageAlphaScaled(LoadPlain(index), x, y, alpha, scalePercent, true);
    }
}
