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
// draws nothing and no pixel of it is opaque) until the loader thread's hand-back.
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
    virtual bool IsReady() const { return !m_surface || !m_surface->IsPending(); }
    // Takes the pixels of a pending picture now, for callers that cannot do without them.
    virtual void FinishDecoding();
    // Copies only the alpha bytes of source's pixels (all, or sourceRect) to (x, y) here;
    // colour bytes stay. Both images must have alpha; the block is cut to both images.
    // Pending pictures are finished first: the copy is made once and kept.
    void BlitFrom(const kivImage& source, int x, int y, const kivRect* sourceRect);

    kivSurface* GetSurface() const { return m_surface; }
    SDL_Surface* GetSdlSurface() const { return m_surface ? m_surface->GetSdlSurface() : nullptr; }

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

// Equal cells cut from one image, or one logical grid stitched from files named
// "<prefix><file column><file row><extension>". In the stitched form the current surface
// is the source file that the latest cell lookup chose: look a cell up, then draw from
// GetSdlSurface().
class kivImageGrid : public kivImage {
public:
    kivImageGrid(const std::string& imageName, int columns, int rows, kivDecode mode = kivDecode::Now);
    kivImageGrid(const std::string& prefix, const std::string& extension, int fileColumns,
                 int fileRows, int cellColumns, int cellRows, kivDecode mode = kivDecode::Now);
    ~kivImageGrid() override;

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetCellCount() const { return m_columns * m_rows; }
    bool IsStitched() const { return !m_sources.empty(); }
    bool IsReady() const override;
    void FinishDecoding() override;

    void GetCellRect(int cell, kivRect* out);
    // Columns and rows past the grid are pulled back to its last column and row.
    void GetCellRectAt(int column, int row, kivRect* out);
    bool HitTestCell(int cell, int x, int y);
    bool HitTestAt(int column, int row, int x, int y);

protected:
    // The cells follow the pictures' sizes, which a failed decode may change.
    void OnPixelsArrived() override { Layout(); }

private:
    void Layout();
    // Stitched form: makes the file holding the cell current and turns the cell's
    // position into one within that file.
    void SelectSource(int* column, int* row);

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
    std::vector<std::unique_ptr<kivSurface>> m_sources;
};

// One row of animation frames.
class kivImageStrip : public kivImageGrid {
public:
    kivImageStrip(const std::string& imageName, int frames, kivDecode mode = kivDecode::Now)
        : kivImageGrid(imageName, frames, 1, mode) {}
};

// Whether the image file exists and can be opened for reading.
bool ImageFileExists(const std::string& name);
