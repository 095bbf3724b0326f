/*
 * Finds out what a drawing changed by comparing the surface with a copy taken beforehand, then
 * keeps the smallest rectangle that holds the changes. Save, the drawing and Keep must run in that
 * order on the same surface. CopyIn replays the rectangle later, but only over the same picture
 * and surface size.
 */
#include "platform/KeptDrawing.h"

#include <algorithm>
#include <cstring>

namespace {
const uint32_t* Line(const QImage& image, int y) { return reinterpret_cast<const uint32_t*>(image.constScanLine(y)); }
}  // namespace

void TKeptDrawing::Save(const QImage& surface, QRect area)
{
    // Whatever was kept before can't be copied in again until Keep has finished.
    valid_ = false;
    area_ = area & surface.rect();
    before_.resize(static_cast<size_t>(area_.width()) * std::max(0, area_.height()));
    for (int y = area_.top(); y <= area_.bottom(); ++y)
        std::memcpy(before_.data() + static_cast<size_t>(y - area_.top()) * area_.width(), Line(surface, y) + area_.left(),
                    sizeof(uint32_t) * area_.width());
}

void TKeptDrawing::Keep(const QImage& surface, long below)
{
    // The bounding box of the pixels the drawing changed.
    int left = area_.right() + 1, right = area_.left() - 1, top = area_.bottom() + 1, bottom = area_.top() - 1;
    for (int y = area_.top(); y <= area_.bottom(); ++y) {
        const uint32_t* now = Line(surface, y) + area_.left();
        const uint32_t* was = before_.data() + static_cast<size_t>(y - area_.top()) * area_.width();
        int first = 0;
        while (first < area_.width() && now[first] == was[first])
            ++first;
        if (first == area_.width())
            continue;
        // This row has at least one changed pixel, so the backward scan stops before leaving it.
        // With area_ starting at x 10 and changes at offsets 3 to 6, the box spans 13 to 16.
        int last = area_.width() - 1;
        while (now[last] == was[last])
            --last;
        left = std::min(left, area_.left() + first);
        right = std::max(right, area_.left() + last);
        top = std::min(top, y);
        bottom = y;
    }
    // When nothing changed, left stays greater than right and the box is empty; CopyIn then copies
    // nothing and still returns true.
    kept_ = left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
    pixels_.resize(static_cast<size_t>(kept_.width()) * std::max(0, kept_.height()));
    for (int y = kept_.top(); y <= kept_.bottom(); ++y)
        std::memcpy(pixels_.data() + static_cast<size_t>(y - kept_.top()) * kept_.width(), Line(surface, y) + kept_.left(),
                    sizeof(uint32_t) * kept_.width());
    surfaceSize_ = surface.size();
    below_ = below;
    // Unchanged pixels inside the box hold the picture below, so the block only fits over that
    // same picture.
    valid_ = surface.depth() == 32 && below != 0;
}

bool TKeptDrawing::CopyIn(QImage& surface, long below) const
{
    if (!valid_ || below != below_ || surface.size() != surfaceSize_ || surface.depth() != 32)
        return false;
    for (int y = kept_.top(); y <= kept_.bottom(); ++y)
        std::memcpy(reinterpret_cast<uint32_t*>(surface.scanLine(y)) + kept_.left(),
                    pixels_.data() + static_cast<size_t>(y - kept_.top()) * kept_.width(), sizeof(uint32_t) * kept_.width());
    return true;
}
