#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "engine/kivSurface.h"

// A picture the engine draws: one surface in the display format, loaded from the images
// folder (a missing file gives the placeholder) or created blank. Loaded with
// kivDecode::Later it is pending at first: its size is known, but it has no pixels (it
// draws nothing and no pixel of it is opaque) until the loader thread's hand-back. Loaded
// with kivDecode::OnUse it has no pixels until it is first drawn (see kivPictureCache).
class kivImage {
public:
    explicit kivImage(const std::string& fileName, kivDecode mode = kivDecode::Now);
    kivImage(int width, int height, bool hasAlpha);
    virtual ~kivImage();

    kivImage(const kivImage&) = delete;
    kivImage& operator=(const kivImage&) = delete;

    int GetWidth() const { return m_surface ? m_surface->GetWidth() : 0; }
    int GetHeight() const { return m_surface ? m_surface->GetHeight() : 0; }
    bool HasAlpha() const { return m_surface && m_surface->HasAlpha(); }
    bool IsOpaqueAt(int x, int y) const { return m_surface && m_surface->IsPixelOpaque(x, y); }
    bool IsPlaceholder() const { return m_surface && m_surface->IsPlaceholder(); }
    // Every pixel has arrived (a picture loaded at once always is).
    virtual bool IsReady() const { return !m_surface || m_surface->HasPixels(); }
    // Waiting for the loader thread.
    virtual bool IsPending() const { return m_surface && m_surface->IsPending(); }
    // Takes the pixels of a picture now, for callers that cannot do without them.
    virtual void FinishDecoding();
    // Stamps the picture as used and, when it has no pixels, brings them back the given
    // way: so that whoever will draw it soon finds them at hand.
    virtual void Keep(kivDecode mode);
    // Copies only the alpha bytes of source's pixels (all, or sourceRect) to (x, y) here;
    // colour bytes stay. Both images must have alpha; the block is cut to both images.
    // Pending pictures are finished first: the copy is made once and kept.
    void BlitFrom(const kivImage& source, int x, int y, const kivRect* sourceRect);

    kivSurface* GetSurface() const { return m_surface; }
    // The pixels held now, without using the picture (null while it has none).
    SDL_Surface* GetSdlSurface() const { return m_surface ? m_surface->GetSdlSurface() : nullptr; }
    // The pixels, for drawing: a use, which brings a cached picture's pixels back.
    SDL_Surface* PixelsToDraw() { return m_surface ? m_surface->PixelsToDraw() : nullptr; }

protected:
    kivImage() = default;
    // A pending surface's pixels have been handed over.
    virtual void OnPixelsArrived() {}
    // The ready call a pending surface of this picture makes.
    std::function<void()> PixelsArrivedCall() {
        return [this] { OnPixelsArrived(); };
    }
    kivSurface* m_surface = nullptr;  // owned, except in a stitched grid (see there)
};

// Whether a grid's rows are decoded together, or apart: each row of cells a picture of
// its own that is decoded when it is drawn (or kept) and let go when it is not, so that
// a sheet with a row per look holds only the looks that are drawn.
enum class kivGridRows { Together, Apart };

// Equal cells cut from one image, or one logical grid stitched from files named
// "<prefix><file column><file row><extension>". In the stitched form the current surface
// is the source file that the latest cell lookup chose, and with rows apart the row's
// own picture: look a cell up, then draw from PixelsToDraw().
class kivImageGrid : public kivImage {
public:
    kivImageGrid(const std::string& imageName, int columns, int rows, kivDecode mode = kivDecode::Now,
                 kivGridRows apart = kivGridRows::Together);
    kivImageGrid(const std::string& prefix, const std::string& extension, int fileColumns,
                 int fileRows, int cellColumns, int cellRows, kivDecode mode = kivDecode::Now,
                 kivGridRows apart = kivGridRows::Together);
    ~kivImageGrid() override;

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetCellCount() const { return m_columns * m_rows; }
    bool IsStitched() const { return m_stitched; }
    bool HasRowsApart() const { return !m_rowPictures.empty(); }
    // With rows apart: ready when no row is waiting for the loader; finishing takes the
    // rows that are waiting; keeping keeps every row that has pixels. Rows nobody asked
    // for stay without pixels.
    bool IsReady() const override;
    bool IsPending() const override;
    void FinishDecoding() override;
    void Keep(kivDecode mode) override;
    // With rows apart: keeps the pictures of one row of cells (its part in every file);
    // otherwise keeps the grid.
    void KeepRow(int row, kivDecode mode);
    // With rows apart: whether the row's pictures all have their pixels.
    bool IsRowReady(int row) const;

    void GetCellRect(int cell, kivRect* out);
    // Columns and rows past the grid are pulled back to its last column and row.
    void GetCellRectAt(int column, int row, kivRect* out);
    bool HitTestCell(int cell, int x, int y);
    bool HitTestAt(int column, int row, int x, int y);

protected:
    // The cells follow the pictures' sizes, which a failed decode may change.
    void OnPixelsArrived() override { Layout(); }

private:
    // The cells' size, which each picture of the grid is told.
    void Layout();
    void LayoutCells();
    // Every picture the grid draws from learns the width of its cells.
    void TellCellWidth() const;
    // Stitched form: makes the file holding the cell current and turns the cell's
    // position into one within that file; with rows apart, makes the row's picture
    // current and the row 0 within it.
    void SelectSource(int* column, int* row);
    // Rows apart: one picture per row of cells of each file, sized from the headers;
    // false (and nothing made) when a header is missing or not sane.
    bool MakeRowPictures(const std::vector<std::string>& files);
    // The pictures of a logical row (one per file column).
    std::vector<kivSurface*> RowPictures(int row) const;

    int m_columns = 1;
    int m_rows = 1;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_fileWidth = 0;
    int m_fileHeight = 0;
    int m_fileColumns = 0;
    int m_fileRows = 0;
    int m_cellsPerFileAcross = 1;
    int m_cellsPerFileDown = 1;
    bool m_stitched = false;
    std::vector<std::unique_ptr<kivSurface>> m_sources;
    // Rows apart: per file, its rows of cells; the files' header sizes.
    std::vector<std::vector<std::unique_ptr<kivSurface>>> m_rowPictures;
    std::vector<std::pair<int, int>> m_fileSizes;
};

// One row of animation frames.
class kivImageStrip : public kivImageGrid {
public:
    kivImageStrip(const std::string& imageName, int frames, kivDecode mode = kivDecode::Now)
        : kivImageGrid(imageName, frames, 1, mode) {}
};

// Whether the image file exists and can be opened for reading.
bool ImageFileExists(const std::string& name);
