// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ColorTable.h"

#include "engine/ImageList.h"

namespace {

// Builds a palette of 256 entries by seeding the fixed colours at both ends and then filling the
// gap between them from the pictures' colour tables. Each table colour passes through Offer, which
// ignores those already present and gives a new one the lowest free entry. Earlier pictures
// therefore win when space runs out. Rgb takes red first, although the entry stores blue first.
constexpr TPaletteEntry Rgb(uint8_t r, uint8_t g, uint8_t b) { return {b, g, r, 0}; }

// The sixteen colours every display palette keeps.
constexpr std::array<TPaletteEntry, 8> LowFixed = {Rgb(0, 0, 0),     Rgb(128, 0, 0),   Rgb(0, 128, 0),
                                                   Rgb(128, 128, 0), Rgb(0, 0, 128),   Rgb(128, 0, 128),
                                                   Rgb(0, 128, 128), Rgb(192, 192, 192)};
constexpr std::array<TPaletteEntry, 8> HighFixed = {Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),
                                                    Rgb(255, 255, 0),   Rgb(0, 0, 255),   Rgb(255, 0, 255),
                                                    Rgb(0, 255, 255),   Rgb(255, 255, 255)};

class TableBuilder {
public:
    TableBuilder()
    {
        for (int i = 0; i < 256; ++i)
            if (IsFixedIndex(i))
                Use(i, FixedColor(i));
    }

    bool Full() const { return usedCount_ == 256; }

    void Offer(const TPaletteEntry& colour)
    {
        // The whole table is searched before a free entry is taken, because fixed colours also lie
        // above the gap: white must match entry 255 instead of taking entry 8.
        for (int i = 0; i < 256; ++i)
            if (used_[i] && table_[i] == colour)
                return;
        for (int i = 0; i < 256; ++i)
            if (!used_[i]) {
                Use(i, colour);
                return;
            }
        // No free entry: the colour is dropped.
    }

    void OfferPicture(const QImage& picture)
    {
        if (picture.isNull() || picture.depth() > 8)
            return;
        const QList<QRgb> colours = picture.colorTable();
        // For a table of 16 colours, entries 16 to 255 offer black, which entry 0 already holds,
        // so they use no space.
        for (int i = 0; i < 256; ++i) {
            // Entries past the end of a shorter table offer black.
            const QRgb c = i < colours.size() ? colours[i] : 0;
            Offer(Rgb(static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qBlue(c))));
        }
    }

    const TColorTable& Table() const { return table_; }

private:
    // The index must be free: using one twice would raise the count too far and make Full true
    // early.
    void Use(int index, const TPaletteEntry& colour)
    {
        table_[index] = colour;
        used_[index] = true;
        ++usedCount_;
    }

    TColorTable table_{};
    std::array<bool, 256> used_{};
    int usedCount_ = 0;
};

}  // namespace

bool IsFixedIndex(int index)
{
    return (index >= 0 && index < 8) || (index >= 248 && index < 256);
}

TPaletteEntry FixedColor(int index)
{
    if (index >= 0 && index < 8)
        return LowFixed[index];
    // Entry 250 takes HighFixed[2], green.
    if (index >= 248 && index < 256)
        return HighFixed[index - 248];
    // Other indexes give a zero entry, equal to black, so only IsFixedIndex tells them apart from
    // entry 0.
    return {};
}

TColorTable BuildColorTable(const std::vector<QImage>& pictures)
{
    TableBuilder builder;
    for (const QImage& picture : pictures) {
        builder.OfferPicture(picture);
        if (builder.Full())
            break;
    }
    return builder.Table();
}

TColorTable BuildColorTable(const TDXImageList& images)
{
    // Original supplies the indexed picture even after Prepare has let it go, and the list's order
    // decides which colours come first.
    std::vector<QImage> pictures;
    for (const auto& item : images.Items())
        pictures.push_back(item->Original());
    return BuildColorTable(pictures);
}
