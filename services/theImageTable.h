#pragma once
#include <cstdint>
#include <vector>

#include "engine/kivSurface.h"
#include "services/theImageIds.h"

class kivImage;
class kivImageGrid;
class kivImageStrip;

// One picture of the game: a plain image (columns 0, rows 0), a strip of `columns`
// frames (rows 0), or a grid of columns x rows cells, stitched from
// "<file><c><r><extension>" files when fileColumns is not 0.
struct theImageTableRow {
    uint32_t id;
    const char* file;
    int32_t columns;
    int32_t rows;
    const char* extension;
    int32_t fileColumns;
    int32_t fileRows;
    uint32_t flags;  // kFreeAtZero
};

// Maps image ids to pictures, making each on first use and keeping it until a release
// frees it or the table is destroyed. Every Get that hands out a pointer counts a
// reference; drawing by id counts none.
//
// A Get reads only the picture's size: its pixels are decoded when it is first drawn, and
// let go again once nothing has drawn it for a while (kivPictureCache). The sheets with a
// row per villager look or pet kind hold each row apart, so only the rows drawn are
// decoded. While the house is shown (SetDecodeLater) a picture without pixels is not
// decoded by the frame that draws it: it draws nothing and the loader thread decodes it;
// its pixels arrive at the end of a frame and are drawn from the next. Whatever needs
// the pixels at once asks through Preload; whatever will be drawn soon, through Keep.
class theImageTable {
public:
    static constexpr int kRowCount = 553;
    static constexpr uint32_t kFreeAtZero = 1;

    static theImageTable* GetInstance();
    // Frees every loaded picture, forgets every reference to them, and the singleton.
    static void DestroyInstance();

    // A grid or strip row answers its grid or strip. Null for an id in no row.
    kivImage* GetImage(int id);
    // Null unless the row is a strip.
    kivImageStrip* GetImageStrip(int id);
    // A grid row's grid, or a strip row's strip; null for a plain row.
    kivImageGrid* GetImageGrid(int id);
    // Gives one reference back. The pictures go when the last reference goes and the
    // row asks for it, or the release is forced; a forced release while others still
    // hold references only drops this one.
    void ReleaseImage(int id, bool force);
    const char* GetFileName(int id) const;
    int GetReferenceCount(int id) const;
    bool IsLoaded(int id) const;
    // Loaded and every pixel there (not waiting for the loader thread).
    bool IsReady(int id) const;

    // Decodes the row's pictures now (finishing them when they are pending) without
    // counting a reference; a sheet with rows apart decodes no row. False for an id in
    // no row.
    bool Preload(int id);
    // Stamps the row's pictures as used, bringing their pixels the given way when they
    // have none (a sheet with rows apart keeps the rows that have pixels); no reference
    // is counted. False for an id in no row.
    bool Keep(int id, kivDecode mode);
    // The same for one row of cells of a grid (one look of a sheet with rows apart).
    bool KeepRow(int id, int row, kivDecode mode);
    bool IsRowReady(int id, int row) const;
    // Finishes every pending picture now.
    void FinishPending();
    // While recording (ids not null), the id of every picture handed out by a Get is
    // added to ids once.
    static void RecordTakes(std::vector<int>* ids);
    // Whether pictures without pixels are decoded on the loader thread when drawn, from
    // now on (else in the frame that draws them). Off at start and after DestroyInstance.
    static void SetDecodeLater(bool later);
    static bool IsDecodingLater();

    // Dialog frames: 1 the letter frame, 2 and others the orange frame.
    kivImageGrid* GetDialogTileGrid(int style);
    static void GetDialogColour(uint32_t* colour, int style);

    void DrawImageCentred(int id, int x, int y);
    void DrawImage(int id, int x, int y, float alpha, int scalePercent);
    void DrawImageFrame(int id, int frame, int x, int y, float alpha, int scalePercent);

    // The row the id resolves to: the row at index id when it carries the id, else the
    // first row that does; null for none.
    static const theImageTableRow* FindRow(int id);
    static const theImageTableRow& GetRow(int index);

private:
    theImageTable() = default;
    ~theImageTable() = default;
};
