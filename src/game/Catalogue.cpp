// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Catalogue.h"

#include <QImage>

#include "platform/files/BuiltInPicture.h"
#include "platform/app/Exceptions.h"
#include "engine/ImageList.h"

namespace {
struct SheetSettings {
    const char* name;
    int patternWidth, patternHeight;
    bool transparent;
    uint32_t keyColour;
};

constexpr uint32_t Black = 0x000000, White = 0xFFFFFF;

// The order matters: the colour table takes its colours from the sheets in this order.
constexpr SheetSettings Sheets[] = {
    {"Fighter", 32, 32, true, Black},
    {"Asteroids", 32, 32, true, White},
    {"AsteroidsSmall", 24, 24, true, White},
    {"Explosion", 32, 32, true, White},
    {"GreenGun", 8, 8, true, Black},
    {"Missle", 24, 20, true, Black},
    {"Stars", 320, 240, true, Black},
    {"Dot", 1, 1, false, Black},
    {"Saturn", 204, 105, true, White},
};
}  // namespace

void LoadGamePlayImages(TDXImageList& images)
{
    for (const SheetSettings& s : Sheets) {
        auto item = std::make_unique<TPictureCollectionItem>();
        item->Name = QString::fromLatin1(s.name);
        const QString path = QStringLiteral(":/assets/%1.bmp").arg(item->Name);
        // Read as the bitmaps they are: guessing the format would load every image plugin to ask it.
        item->Picture = ReadBuiltInPicture(path);
        item->Source = path;  // let go once drawn from, read again when wanted
        if (item->Picture.isNull())
            throw Exception(QStringLiteral("Cannot load the sprite sheet %1").arg(path).toUtf8().constData());
        item->PatternWidth = s.patternWidth;
        item->PatternHeight = s.patternHeight;
        item->Transparent = s.transparent;
        item->TransparentColor = s.keyColour;
        images.Add(std::move(item));
    }
}
