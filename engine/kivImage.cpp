/*
 * Holds pictures and cuts them into equal cells for drawing and hit tests. A plain image forwards
 * its work to one surface; a grid keeps either one surface, one per file, or one per row of cells
 * in each file. In the last two forms a cell lookup points m_surface at the picture holding the
 * cell and turns the cell's position into one within that picture. A rectangle therefore fits only
 * the surface chosen by the same lookup, and drawing has to follow before the next one. Cell sizes
 * are worked out again when pending pixels arrive, as the picture sizes may have changed.
 */
#include "engine/kivImage.h"

#include <algorithm>
#include <cstdio>

#include "engine/kivPictureDecoder.h"
#include "engine/kivScreen.h"

namespace {

// Byte offset of the alpha byte within a 32-bit pixel of this format.
int AlphaByteOffset(const SDL_PixelFormat* format) {
    // White with zero alpha leaves only the alpha byte at 0. A probe of 0x00FFFFFF has colour in
    // its low byte, so alpha is the highest byte, at offset 3 on a little-endian machine;
    // 0xFFFFFF00 gives offset 0. This relies on alpha being at one end of the pixel.
    Uint32 probe = SDL_MapRGBA(const_cast<SDL_PixelFormat*>(format), 255, 255, 255, 0);
    const int highest = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
    return (probe & 0xFF) != 0 ? highest : 3 - highest;
}

}  // namespace

// The ready call captures this, so the image must stay at its address while the surface can still
// make the call; the deleted copy operations help to keep that so.
kivImage::kivImage(const std::string& fileName, kivDecode mode)
    : m_surface(new kivSurface(fileName, mode, PixelsArrivedCall())) {}

kivImage::kivImage(int width, int height, bool hasAlpha)
    : m_surface(new kivSurface(width, height, hasAlpha)) {}

// A frame being recorded may still have to draw the picture.
kivImage::~kivImage() {
    // Has to come before the delete, while the pointer still names a live surface. Grids that keep
    // their surfaces in vectors arrive here with null.
    kivScreen::ForgetPicture(m_surface);
    delete m_surface;
}

void kivImage::FinishDecoding() {
    if (m_surface) m_surface->FinishDecoding();
}

void kivImage::Keep(kivDecode mode) {
    if (m_surface) m_surface->Keep(mode);
}

void kivImage::BlitFrom(const kivImage& source, int x, int y, const kivRect* sourceRect) {
    FinishDecoding();
    if (source.m_surface) source.m_surface->FinishDecoding();
    SDL_Surface* dst = PixelsToDraw();
    SDL_Surface* src = source.m_surface ? source.m_surface->PixelsToDraw() : nullptr;
    if (!HasAlpha() || !source.HasAlpha() || !dst || !src) return;
    if (dst->format->BytesPerPixel != 4 || src->format->BytesPerPixel != 4) return;
    kivScreen::ForgetPicture(m_surface);  // a frame being recorded draws what it held
    // The block is cut to the source first, so the later shifts and sizes start from pixels that
    // exist.
    kivRect r = sourceRect ? *sourceRect : kivRect{0, 0, src->w, src->h};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, src->w);
    r.bottom = std::min(r.bottom, src->h);
    // A block starting left of or above this image loses the part that would land outside.
    if (x < 0) { r.left -= x; x = 0; }
    // With y at -5 and a block of 20 rows from row 0, r.top becomes 5, y becomes 0 and 15 rows are
    // left to copy.
    if (y < 0) { r.top -= y; y = 0; }
    const int width = std::min(r.right - r.left, dst->w - x);
    const int height = std::min(r.bottom - r.top, dst->h - y);
    // Either size is zero or negative when the block lies wholly outside one of the images.
    if (width < 1 || height < 1) return;
    const int srcAlpha = AlphaByteOffset(src->format);
    const int dstAlpha = AlphaByteOffset(dst->format);
    SDL_LockSurface(dst);
    // An image may be copied onto itself; its surface is then locked and unlocked just once.
    if (src != dst) SDL_LockSurface(src);
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by pitch, since a surface row can be longer than its width times 4
        // bytes.
        const Uint8* s = static_cast<const Uint8*>(src->pixels) + (r.top + row) * src->pitch + r.left * 4;
        Uint8* d = static_cast<Uint8*>(dst->pixels) + (y + row) * dst->pitch + x * 4;
        for (int col = 0; col < width; ++col) d[col * 4 + dstAlpha] = s[col * 4 + srcAlpha];
    }
    if (src != dst) SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
    m_surface->RefreshSpans();
}

// Counts below 1 are raised to 1, because they are divisors in the layout and in the cell lookups.
// If the rows can't be made apart, the whole picture is loaded with the given mode instead.
kivImageGrid::kivImageGrid(const std::string& imageName, int columns, int rows, kivDecode mode, kivGridRows apart)
    : m_columns(std::max(columns, 1)), m_rows(std::max(rows, 1)) {
    if (apart == kivGridRows::Apart && MakeRowPictures({imageName})) return;
    m_surface = new kivSurface(imageName, mode, PixelsArrivedCall());
    Layout();
}

// Names are built row by row with the column digit first: prefix "map" with 2 by 2 files gives
// map00, map10, map01, map11. File (c, r) is thus at index r * m_fileColumns + c, which the layout
// and the lookups depend on.
kivImageGrid::kivImageGrid(const std::string& prefix, const std::string& extension, int fileColumns,
                           int fileRows, int cellColumns, int cellRows, kivDecode mode, kivGridRows apart)
    : m_columns(std::max(cellColumns, 1)), m_rows(std::max(cellRows, 1)),
      m_fileColumns(std::max(fileColumns, 1)), m_fileRows(std::max(fileRows, 1)), m_stitched(true) {
    std::vector<std::string> names;
    char name[1024];
    for (int r = 0; r < m_fileRows; ++r) {
        for (int c = 0; c < m_fileColumns; ++c) {
            std::snprintf(name, sizeof name, "%s%d%d%s", prefix.c_str(), c, r, extension.c_str());
            names.emplace_back(name);
        }
    }
    if (apart == kivGridRows::Apart && MakeRowPictures(names)) return;
    for (const std::string& n : names) m_sources.push_back(std::make_unique<kivSurface>(n, mode, PixelsArrivedCall()));
    // Only borrowed: m_sources owns the surface. There is at least one, since both file counts are
    // at least 1.
    m_surface = m_sources[0].get();
    Layout();
}

// Reads all the headers before storing anything, so a failed read leaves the grid as it was and
// the constructor can take the other way.
bool kivImageGrid::MakeRowPictures(const std::vector<std::string>& files) {
    std::vector<std::pair<int, int>> sizes(files.size());
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); ++i) {
        paths.push_back(kivImagePath(files[i]));
        if (!kivPictureDecoder::ReadAnnouncedSize(paths[i], &sizes[i].first, &sizes[i].second)) return false;
    }
    // Stored before the layout, which takes its sizes from here as long as no picture exists. If
    // the cells come out empty it is cleared again, so that the fallback measures the loaded
    // surfaces.
    m_fileSizes = sizes;
    LayoutCells();
    if (m_cellWidth <= 0 || m_cellHeight <= 0) {
        m_fileSizes.clear();
        return false;
    }
    m_rowPictures.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        // A file 310 high with cells of 100 gives 3 pictures, from 0, 100 and 200; the last 10
        // pixels belong to none. A file lower than one cell still gets one picture.
        const int rows = std::max(sizes[i].second / m_cellHeight, 1);
        for (int r = 0; r < rows; ++r)
            m_rowPictures[i].push_back(
                std::make_unique<kivSurface>(files[i], paths[i], r * m_cellHeight, sizes[i].first, m_cellHeight, nullptr));
    }
    m_surface = m_rowPictures[0][0].get();
    TellCellWidth();
    return true;
}

// With 2 file columns and 4 cell rows per file, row 5 is row 1 of file row 1, so the pictures come
// from files 2 and 3. The index wraps within the files, and a file with fewer rows gives its last
// one.
std::vector<kivSurface*> kivImageGrid::RowPictures(int row) const {
    std::vector<kivSurface*> out;
    if (!HasRowsApart()) return out;
    row = std::clamp(row, 0, m_rows - 1);
    if (!m_stitched) {
        const auto& rows = m_rowPictures[0];
        out.push_back(rows[std::min<size_t>(row, rows.size() - 1)].get());
        return out;
    }
    const int files = static_cast<int>(m_rowPictures.size());
    const int fileRow = row / m_cellsPerFileDown;
    for (int c = 0; c < m_fileColumns; ++c) {
        const auto& rows = m_rowPictures[(fileRow * m_fileColumns + c) % files];
        out.push_back(rows[std::min<size_t>(row % m_cellsPerFileDown, rows.size() - 1)].get());
    }
    return out;
}

// Grids with several pictures ask whether any is still waiting, not whether all have pixels. A
// picture to be decoded on use counts as ready here, while the plain form needs its pixels.
bool kivImageGrid::IsReady() const {
    if (HasRowsApart()) {
        for (const auto& rows : m_rowPictures)
            for (const auto& p : rows)
                if (p->IsPending()) return false;
        return true;
    }
    if (!IsStitched()) return kivImage::IsReady();
    return std::none_of(m_sources.begin(), m_sources.end(), [](const auto& s) { return s->IsPending(); });
}

bool kivImageGrid::IsPending() const {
    if (HasRowsApart() || IsStitched()) return !IsReady();
    return kivImage::IsPending();
}

void kivImageGrid::FinishDecoding() {
    if (HasRowsApart()) {
        for (auto& rows : m_rowPictures)
            for (auto& p : rows)
                if (p->IsPending()) p->FinishDecoding();
        return;
    }
    if (!IsStitched()) return kivImage::FinishDecoding();
    for (auto& source : m_sources) source->FinishDecoding();
}

void kivImageGrid::Keep(kivDecode mode) {
    if (HasRowsApart()) {
        // Rows that have no pixels and aren't waiting are passed over, as keeping them would
        // decode the whole sheet. KeepRow does bring such a row back.
        for (auto& rows : m_rowPictures)
            for (auto& p : rows)
                if (p->IsPending() || p->GetPixelBytes() > 0) p->Keep(mode);
        return;
    }
    if (!IsStitched()) return kivImage::Keep(mode);
    for (auto& source : m_sources) source->Keep(mode);
}

void kivImageGrid::KeepRow(int row, kivDecode mode) {
    if (!HasRowsApart()) return Keep(mode);
    for (kivSurface* p : RowPictures(row)) p->Keep(mode);
}

// Stricter than IsReady: a row that was never asked for has no pixels and so isn't ready, though
// IsReady accepts it.
bool kivImageGrid::IsRowReady(int row) const {
    if (!HasRowsApart()) return IsReady();
    for (const kivSurface* p : RowPictures(row))
        if (!p->HasPixels()) return false;
    return true;
}

void kivImageGrid::Layout() {
    LayoutCells();
    TellCellWidth();
}

void kivImageGrid::TellCellWidth() const {
    for (const auto& rows : m_rowPictures)
        for (const auto& picture : rows) picture->SetCellWidth(m_cellWidth);
    for (const auto& source : m_sources) source->SetCellWidth(m_cellWidth);
    // In the other forms m_surface points into one of the two lists and has already been told.
    if (m_rowPictures.empty() && m_sources.empty() && m_surface) m_surface->SetCellWidth(m_cellWidth);
}

// Divisions drop the remainder: 100 pixels in 3 columns give cells of 33, and the last pixel
// column is in no cell.
void kivImageGrid::LayoutCells() {
    if (!m_stitched && m_fileSizes.empty()) {
        m_cellWidth = GetWidth() / m_columns;
        m_cellHeight = GetHeight() / m_rows;
        return;
    }
    // The files' sizes: their pictures', or their headers' while their rows are apart.
    const auto width = [this](int i) { return m_fileSizes.empty() ? m_sources[i]->GetWidth() : m_fileSizes[i].first; };
    const auto height = [this](int i) { return m_fileSizes.empty() ? m_sources[i]->GetHeight() : m_fileSizes[i].second; };
    if (!m_stitched) {
        m_cellWidth = width(0) / m_columns;
        m_cellHeight = height(0) / m_rows;
        m_cellsPerFileAcross = std::max(m_columns, 1);
        m_cellsPerFileDown = std::max(m_rows, 1);
        return;
    }
    int totalWidth = 0;
    int totalHeight = 0;
    for (int r = 0; r < m_fileRows; ++r) {
        int rowWidth = 0;
        for (int c = 0; c < m_fileColumns; ++c) rowWidth += width(r * m_fileColumns + c);
        totalWidth = rowWidth;  // the final row's sum is the grid's width
        totalHeight += height(r * m_fileColumns + m_fileColumns - 1);
    }
    // The first file stands for all of them when cells are assigned to files, so the files need
    // equal sizes. Four files of 512 by 512 in a 2 by 2 layout with 8 by 8 cells give cells of
    // 128, 4 each way per file.
    m_fileWidth = width(0);
    m_fileHeight = height(0);
    m_cellWidth = totalWidth / m_columns;
    m_cellHeight = totalHeight / m_rows;
    // Cells larger than a file would leave no cell per file; one keeps lookups defined.
    m_cellsPerFileAcross = m_cellWidth > 0 ? std::max(m_fileWidth / m_cellWidth, 1) : 1;
    m_cellsPerFileDown = m_cellHeight > 0 ? std::max(m_fileHeight / m_cellHeight, 1) : 1;
}

kivImageGrid::~kivImageGrid() {
    // The lists are destroyed right after this body, before the base destructor runs, so the
    // screen must drop these pictures here. Clearing m_surface then stops the base from deleting a
    // surface the lists have already freed.
    for (const auto& source : m_sources) kivScreen::ForgetPicture(source.get());
    for (const auto& row : m_rowPictures)
        for (const auto& picture : row) kivScreen::ForgetPicture(picture.get());
    // The current surface of a stitched grid belongs to m_sources, with rows apart to
    // m_rowPictures.
    if (IsStitched() || HasRowsApart()) m_surface = nullptr;
}

// Cells count from left to right, then down: with 4 columns, cell 6 is column 2 of row 1.
void kivImageGrid::GetCellRect(int cell, kivRect* out) {
    GetCellRectAt(cell % m_columns, cell / m_columns, out);
}

// Needs a column and row of at least 0, which both callers see to. With 4 cells per file each way
// and 2 file columns, cell (5, 2) picks file 1 and becomes (1, 2), or (1, 0) with rows apart.
void kivImageGrid::SelectSource(int* column, int* row) {
    if (!m_stitched && !HasRowsApart()) return;
    if (!m_stitched) {
        const auto& rows = m_rowPictures[0];
        m_surface = rows[std::min<size_t>(std::min(*row, m_rows - 1), rows.size() - 1)].get();
        *row = 0;
        return;
    }
    const int fileColumn = *column / m_cellsPerFileAcross;
    const int fileRow = *row / m_cellsPerFileDown;
    int index = fileRow * m_fileColumns + fileColumn;
    const int files = static_cast<int>(HasRowsApart() ? m_rowPictures.size() : m_sources.size());
    // A cell beyond the files wraps round to an existing one, so the list isn't read past its end.
    if (index >= files) index %= files;
    *column %= m_cellsPerFileAcross;
    *row %= m_cellsPerFileDown;
    if (!HasRowsApart()) {
        m_surface = m_sources[index].get();
        return;
    }
    const auto& rows = m_rowPictures[index];
    // The row picks the picture before it is set to 0, as that picture holds just this row.
    m_surface = rows[std::min<size_t>(*row, rows.size() - 1)].get();
    *row = 0;
}

void kivImageGrid::GetCellRectAt(int column, int row, kivRect* out) {
    // Negative cells would index before the image; they are taken as the first.
    column = std::max(column, 0);
    row = std::max(row, 0);
    SelectSource(&column, &row);
    // The upper limits come after the selection, when the position is already relative to the
    // chosen picture. In a plain grid of 4 columns, column 9 becomes 3.
    column = std::min(column, m_columns - 1);
    row = std::min(row, m_rows - 1);
    out->left = column * m_cellWidth;
    out->top = row * m_cellHeight;
    out->right = out->left + m_cellWidth;
    out->bottom = out->top + m_cellHeight;
}

bool kivImageGrid::HitTestCell(int cell, int x, int y) {
    return HitTestAt(cell % m_columns, cell / m_columns, x, y);
}

// Negative cells miss here, where GetCellRectAt takes them as the first. The test can also change
// the current surface, so look a cell up again before drawing it.
bool kivImageGrid::HitTestAt(int column, int row, int x, int y) {
    if (column < 0 || row < 0) return false;
    SelectSource(&column, &row);
    return m_surface && m_surface->IsPixelOpaque(column * m_cellWidth + x, row * m_cellHeight + y);
}

bool ImageFileExists(const std::string& name) { return kivPictureDecoder::CanRead(kivImagePath(name)); }
