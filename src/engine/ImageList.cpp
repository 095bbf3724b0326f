// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ImageList.h"

#include "platform/files/BuiltInPicture.h"
#include "platform/app/Exceptions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
long NextGeneration()
{
    static long last = 0;  // one count for all sheets, so a generation is never seen twice
    return ++last;
}

// Copies the pixels that are not the key value, leaving the target's pixel where the key is.
void CopyKeyed(const uint32_t* src, uint32_t* dst, int count, uint32_t key)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: a mask of the key pixels picks the target's pixel there, the sheet's elsewhere.
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i isKey = _mm_cmpeq_epi32(s, keys);
        const int keyBytes = _mm_movemask_epi8(isKey);
        if (keyBytes == 0xFFFF)
            continue;
        auto* d = reinterpret_cast<__m128i*>(dst + i);
        if (keyBytes == 0) {
            _mm_storeu_si128(d, s);
            continue;
        }
        const __m128i kept = _mm_and_si128(isKey, _mm_loadu_si128(d));
        _mm_storeu_si128(d, _mm_or_si128(kept, _mm_andnot_si128(isKey, s)));
    }
#endif
    for (; i < count; ++i)
        if (src[i] != key)
            dst[i] = src[i];
}
}  // namespace

QImage TPictureCollectionItem::Original() const
{
    return Picture.isNull() && !Source.isEmpty() ? ReadBuiltInPicture(Source) : Picture;
}

int TPictureCollectionItem::Columns() const
{
    const int step = CellWidth() + SkipWidth;
    return step > 0 ? (PictureWidth() + SkipWidth) / step : 0;
}

int TPictureCollectionItem::Rows() const
{
    const int step = CellHeight() + SkipHeight;
    return step > 0 ? (PictureHeight() + SkipHeight) / step : 0;
}

void TPictureCollectionItem::Prepare(PixelFormat format)
{
    const QImage rgb = Original().convertToFormat(QImage::Format_RGB32);
    surface_.resize(static_cast<size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            surface_[static_cast<size_t>(y) * rgb.width() + x] = format(line[x] & 0xFFFFFF);
    }
    keyValue_ = format(TransparentColor & 0xFFFFFF);
    generation_ = NextGeneration();
    // The drawing copy is all a frame reads; the picture itself is wanted again only to make another.
    if (!Source.isEmpty() && !Picture.isNull()) {
        keptSize_ = Picture.size();
        Picture = QImage();
    }
}

void TPictureCollectionItem::Release()
{
    surface_.clear();
    surface_.shrink_to_fit();
    generation_ = NextGeneration();
}

void TPictureCollectionItem::DrawCell(const PixelSurface& target, int cell, int x, int y) const
{
    Draw(target, cell, x, y, nullptr);
}

void TPictureCollectionItem::DrawCellOver(const PixelSurface& target, int cell, int x, int y, uint32_t under) const
{
    Draw(target, cell, x, y, &under);
}

void TPictureCollectionItem::Draw(const PixelSurface& target, int cell, int x, int y, const uint32_t* under) const
{
    if (cell < 0 || cell >= CellCount() || surface_.empty())
        return;
    const int columns = Columns();
    const int w = CellWidth();
    const int h = CellHeight();
    const int srcLeft = (cell % columns) * (w + SkipWidth);
    const int srcTop = (cell / columns) * (h + SkipHeight);
    const int pictureWidth = PictureWidth();

    // Clip the cell to the target.
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(w, target.Width - x);
    const int y1 = std::min(h, target.Height - y);
    if (x0 >= x1 || y0 >= y1)
        return;

    // Over a known colour that is the key itself, the key pixels leave what a plain copy puts there.
    const bool keyed = Transparent && !(under && *under == keyValue_);
    target.Wrote(x + x0, y + y0, x + x1, y + y1);
    for (int row = y0; row < y1; ++row) {
        const uint32_t* src = surface_.data() + static_cast<size_t>(srcTop + row) * pictureWidth + srcLeft;
        uint32_t* dst = target.Row(y + row) + x;
        if (keyed) {
            if (under)
                std::fill(dst + x0, dst + x1, *under);
            CopyKeyed(src + x0, dst + x0, x1 - x0, keyValue_);
        } else {
            std::copy(src + x0, src + x1, dst + x0);
        }
    }
}

TPictureCollectionItem& TDXImageList::Add(std::unique_ptr<TPictureCollectionItem> item)
{
    items_.push_back(std::move(item));
    return *items_.back();
}

TPictureCollectionItem* TDXImageList::FindSheet(const QString& name) const
{
    for (const auto& item : items_)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    throw EPictureCollectionError(QStringLiteral("Image '%1' not found").arg(name).toUtf8().constData());
}

void TDXImageList::PrepareAll(TPictureCollectionItem::PixelFormat format)
{
    for (auto& item : items_)
        item->Prepare(format);
}

void TDXImageList::ReleaseAll()
{
    for (auto& item : items_)
        item->Release();
}
