#include "engine/kivImage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Byte offset of the alpha byte within a 32-bit pixel of this format.
int AlphaByteOffset(const SDL_PixelFormat* format) {
    Uint32 probe = SDL_MapRGBA(const_cast<SDL_PixelFormat*>(format), 255, 255, 255, 0);
    const int highest = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
    return (probe & 0xFF) != 0 ? highest : 3 - highest;
}

}  // namespace

kivImage::kivImage(const std::string& fileName, kivDecode mode)
    : m_surface(new kivSurface(fileName, mode, PixelsArrivedCall())) {}

kivImage::kivImage(int width, int height, bool hasAlpha)
    : m_surface(new kivSurface(width, height, hasAlpha)) {}

kivImage::~kivImage() { delete m_surface; }

void kivImage::FinishDecoding() {
    if (m_surface) m_surface->FinishDecoding();
}

void kivImage::BlitFrom(const kivImage& source, int x, int y, const kivRect* sourceRect) {
    FinishDecoding();
    if (source.m_surface) source.m_surface->FinishDecoding();
    SDL_Surface* dst = GetSdlSurface();
    SDL_Surface* src = source.GetSdlSurface();
    if (!HasAlpha() || !source.HasAlpha() || !dst || !src) return;
    if (dst->format->BytesPerPixel != 4 || src->format->BytesPerPixel != 4) return;
    kivRect r = sourceRect ? *sourceRect : kivRect{0, 0, src->w, src->h};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, src->w);
    r.bottom = std::min(r.bottom, src->h);
    // A block starting left of or above this image loses the part that would land outside.
    if (x < 0) { r.left -= x; x = 0; }
    if (y < 0) { r.top -= y; y = 0; }
    const int width = std::min(r.right - r.left, dst->w - x);
    const int height = std::min(r.bottom - r.top, dst->h - y);
    if (width < 1 || height < 1) return;
    const int srcAlpha = AlphaByteOffset(src->format);
    const int dstAlpha = AlphaByteOffset(dst->format);
    SDL_LockSurface(dst);
    if (src != dst) SDL_LockSurface(src);
    for (int row = 0; row < height; ++row) {
        const Uint8* s = static_cast<const Uint8*>(src->pixels) + (r.top + row) * src->pitch + r.left * 4;
        Uint8* d = static_cast<Uint8*>(dst->pixels) + (y + row) * dst->pitch + x * 4;
        for (int col = 0; col < width; ++col) d[col * 4 + dstAlpha] = s[col * 4 + srcAlpha];
    }
    if (src != dst) SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
    m_surface->RefreshSpans();
}

kivImageGrid::kivImageGrid(const std::string& imageName, int columns, int rows, kivDecode mode)
    : kivImage(imageName, mode), m_columns(std::max(columns, 1)), m_rows(std::max(rows, 1)) {
    Layout();
}

kivImageGrid::kivImageGrid(const std::string& prefix, const std::string& extension, int fileColumns,
                           int fileRows, int cellColumns, int cellRows, kivDecode mode)
    : m_columns(std::max(cellColumns, 1)), m_rows(std::max(cellRows, 1)),
      m_fileColumns(std::max(fileColumns, 1)), m_fileRows(std::max(fileRows, 1)) {
    m_sources.resize(static_cast<size_t>(m_fileColumns) * m_fileRows);
    char name[1024];
    for (int r = 0; r < m_fileRows; ++r) {
        for (int c = 0; c < m_fileColumns; ++c) {
            std::snprintf(name, sizeof name, "%s%d%d%s", prefix.c_str(), c, r, extension.c_str());
            m_sources[static_cast<size_t>(r) * m_fileColumns + c] =
                std::make_unique<kivSurface>(name, mode, PixelsArrivedCall());
        }
    }
    m_surface = m_sources[0].get();
    Layout();
}

bool kivImageGrid::IsReady() const {
    if (!IsStitched()) return kivImage::IsReady();
    return std::none_of(m_sources.begin(), m_sources.end(), [](const auto& s) { return s->IsPending(); });
}

void kivImageGrid::FinishDecoding() {
    if (!IsStitched()) return kivImage::FinishDecoding();
    for (auto& source : m_sources) source->FinishDecoding();
}

void kivImageGrid::Layout() {
    if (!IsStitched()) {
        m_cellWidth = GetWidth() / m_columns;
        m_cellHeight = GetHeight() / m_rows;
        return;
    }
    int totalWidth = 0;
    int totalHeight = 0;
    for (int r = 0; r < m_fileRows; ++r) {
        int rowWidth = 0;
        for (int c = 0; c < m_fileColumns; ++c)
            rowWidth += m_sources[static_cast<size_t>(r) * m_fileColumns + c]->GetWidth();
        totalWidth = rowWidth;  // the final row's sum is the grid's width
        totalHeight += m_sources[static_cast<size_t>(r) * m_fileColumns + m_fileColumns - 1]->GetHeight();
    }
    m_fileWidth = m_sources[0]->GetWidth();
    m_fileHeight = m_sources[0]->GetHeight();
    m_cellWidth = totalWidth / m_columns;
    m_cellHeight = totalHeight / m_rows;
    // Cells larger than a file would leave no cell per file; one keeps lookups defined.
    m_cellsPerFileAcross = m_cellWidth > 0 ? std::max(m_fileWidth / m_cellWidth, 1) : 1;
    m_cellsPerFileDown = m_cellHeight > 0 ? std::max(m_fileHeight / m_cellHeight, 1) : 1;
}

kivImageGrid::~kivImageGrid() {
    // The current surface of a stitched grid belongs to m_sources.
    if (IsStitched()) m_surface = nullptr;
}

void kivImageGrid::GetCellRect(int cell, kivRect* out) {
    GetCellRectAt(cell % m_columns, cell / m_columns, out);
}

void kivImageGrid::SelectSource(int* column, int* row) {
    if (!IsStitched()) return;
    const int fileColumn = *column / m_cellsPerFileAcross;
    const int fileRow = *row / m_cellsPerFileDown;
    int index = fileRow * m_fileColumns + fileColumn;
    const int files = static_cast<int>(m_sources.size());
    if (index >= files) index %= files;
    m_surface = m_sources[index].get();
    *column %= m_cellsPerFileAcross;
    *row %= m_cellsPerFileDown;
}

void kivImageGrid::GetCellRectAt(int column, int row, kivRect* out) {
    // Negative cells would index before the image; they are taken as the first.
    column = std::max(column, 0);
    row = std::max(row, 0);
    SelectSource(&column, &row);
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

bool kivImageGrid::HitTestAt(int column, int row, int x, int y) {
    if (column < 0 || row < 0) return false;
    SelectSource(&column, &row);
    return m_surface && m_surface->IsPixelOpaque(column * m_cellWidth + x, row * m_cellHeight + y);
}

bool ImageFileExists(const std::string& name) {
    FILE* file = std::fopen(kivImagePath(name).c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}
