// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <string>

// Where two pictures differ, for a failure message: how many pixels, and the rectangle around them.
std::string PictureDifference(const QImage& a, const QImage& b);
