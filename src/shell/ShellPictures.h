// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QImage>

// The pictures of the menu and help windows, made by program or cut from the game's own sheets.
// Each comes on its key colour; TransparentPicture leaves that colour out when it is drawn.

// The starfield tile behind the menu, help and about windows: white and grey dots on black, 320 x 240.
QImage StarfieldTile();
// The game's name in rock-textured letters on two lines, 288 x 92, on white.
QImage TitlePicture();
// A missile pointing up, 5 x 20, on white.
QImage GunPicture();
// The player's ship pointing up, on black.
QImage ShipPicture();
// A grey arrow of about 30 x 30 on white, pointing up, left, down or right.
QImage ArrowPicture(Qt::ArrowType direction);
// A grey bar of 100 x 10 on white, standing for the space bar.
QImage SpaceBarPicture();

// The picture with every pixel of its bottom-left pixel's colour made transparent, the way the windows
// draw their transparent pictures.
QImage TransparentPicture(const QImage& picture);
