#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// The standard boxes: a Yes/No confirmation (only Yes acts) and a one-line text input box. Both run a
// nested event loop, so the frame timer keeps ticking behind them.
bool ConfirmYesNo(QWidget* parent, const QString& caption, const QString& question);

// Returns false when the box is cancelled; value holds the default on entry and the text on OK. The box
// is centred on the screen, or kept clear of a rectangle of the screen (what the player must still see).
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value,
                const QRect& keepClear = QRect());

// Tests answer the boxes themselves. The answerer receives the box's text and returns the answer
// (for the input box: returns false to cancel, or sets value and returns true). Reset with nullptr.
using ConfirmAnswerer = std::function<bool(const QString& question)>;
using InputAnswerer = std::function<bool(const QString& prompt, QString& value)>;
void SetConfirmAnswerer(ConfirmAnswerer answerer);
void SetInputAnswerer(InputAnswerer answerer);
