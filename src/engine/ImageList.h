// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/PixelFormat.h"
#include "platform/video/PixelSurface.h"

// One sprite sheet: a picture cut into a grid of equal cells, numbered row by row from the top left.
class TPictureCollectionItem {
public:
    QString Name;
    QImage Picture;  // as loaded: indexed 4/8-bit pictures keep their colour tables
    // The built-in picture it was read from: once its drawing copy is made, the picture is let go and read
    // again from there whenever it is wanted. Empty for a picture made in place, which is kept.
    QString Source;
    int PatternWidth = 0;
    int PatternHeight = 0;
    int SkipWidth = 0;
    int SkipHeight = 0;
    bool Transparent = true;
    uint32_t TransparentColor = 0;  // 0xRRGGBB

    // The picture as loaded, read again from Source if it was let go.
    QImage Original() const;
    int PictureWidth() const { return Picture.isNull() ? keptSize_.width() : Picture.width(); }
    int PictureHeight() const { return Picture.isNull() ? keptSize_.height() : Picture.height(); }

    int CellWidth() const { return PatternWidth > 0 ? PatternWidth : PictureWidth(); }
    int CellHeight() const { return PatternHeight > 0 ? PatternHeight : PictureHeight(); }
    int Columns() const;
    int Rows() const;
    int CellCount() const { return Columns() * Rows(); }

    // Builds the drawing copy in the surface's pixel format, with the key colour converted the same way,
    // and lets the picture go if it can be read again from Source.
    using PixelFormat = TPixelFormat;
    void Prepare(PixelFormat format);
    void Release();
    bool Prepared() const { return !surface_.empty(); }
    // Changes with every Prepare and Release: a picture drawn from the sheet before must be drawn again.
    long Generation() const { return generation_; }

    // Draws cell k with its top-left corner at (x, y), clipped to the target. Pixels equal to the key
    // value are skipped when the sheet is transparent. A cell number out of range draws nothing.
    void DrawCell(const PixelSurface& target, int cell, int x, int y) const;
    // The same pixels as DrawCell gives on a target filled with `under` there, whatever the target held:
    // where the key is that colour itself, the cell is copied whole, as fast as a plain copy.
    void DrawCellOver(const PixelSurface& target, int cell, int x, int y, uint32_t under) const;

private:
    void Draw(const PixelSurface& target, int cell, int x, int y, const uint32_t* under) const;

    std::vector<uint32_t> surface_;  // the whole picture, converted
    QSize keptSize_;                 // the picture's, once it was let go
    uint32_t keyValue_ = 0;
    long generation_ = 0;
};

// The named list of sprite sheets.
class TDXImageList {
public:
    TPictureCollectionItem& Add(std::unique_ptr<TPictureCollectionItem> item);

    // The sheet of that name, letter case ignored; raises EPictureCollectionError "Image '%s' not found".
    TPictureCollectionItem* FindSheet(const QString& name) const;

    const std::vector<std::unique_ptr<TPictureCollectionItem>>& Items() const { return items_; }

    // Builds or releases every sheet's drawing copy (as the drawing surface initialises or finalises).
    void PrepareAll(TPictureCollectionItem::PixelFormat format);
    void ReleaseAll();

private:
    std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
};
