// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>

// The error classes the game can raise; any of them that escapes an event handler or a frame tick is shown
// in the application's error box and the program carries on.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sheet name that the image list does not hold: "Image '%s' not found".
class EPictureCollectionError : public Exception {
public:
    using Exception::Exception;
};

// A sound name that the wave list does not hold: "Wave '%s' not found".
class EWaveCollectionError : public Exception {
public:
    using Exception::Exception;
};
