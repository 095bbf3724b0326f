// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The standard boxes: a Yes/No confirmation (only Yes acts) and a one-line text input box. Both run a
// nested event loop, so the frame timer keeps ticking behind them.
bool ConfirmYesNo(QWidget* parent, const QString& caption, const QString& question);

// Returns false when the box is cancelled; value holds the default on entry and the text on OK. A polite
// stop that closes the box counts as OK: the text typed so far is kept. The box is centred on the screen,
// or kept clear of a rectangle of the screen (what the player must still see).
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value,
                const QRect& keepClear = QRect());

// Runs a box modally and returns its result, unless a polite stop was asked for: then the box is not
// shown at all (result QDialog::Rejected), and one that is open is closed (see CloseOpenBoxes). Every box
// of the program runs through here.
int RunBox(QDialog& box);

// A polite stop closes every open box as if it was cancelled, whatever box it is and however deep the
// boxes are nested; the program then goes on to its end. Returns true when the box run by RunBox was
// closed this way.
void CloseOpenBoxes();
bool ClosedByStop(const QDialog& box);

// Tests answer the boxes themselves. The answerer receives the box's text and returns the answer
// (for the input box: returns false to cancel, or sets value and returns true). Reset with nullptr.
using ConfirmAnswerer = std::function<bool(const QString& question)>;
using InputAnswerer = std::function<bool(const QString& prompt, QString& value)>;
void SetConfirmAnswerer(ConfirmAnswerer answerer);
void SetInputAnswerer(InputAnswerer answerer);
