#pragma once
#include <QString>
#include <functional>

class QWidget;

// The standard boxes: a Yes/No confirmation (only Yes acts) and a one-line text input box. Both run a
// nested event loop, so the frame timer keeps ticking behind them.
bool ConfirmYesNo(QWidget* parent, const QString& caption, const QString& question);

// Returns false when the box is cancelled; value holds the default on entry and the text on OK.
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value);

// Tests answer the boxes themselves. The answerer receives the box's text and returns the answer
// (for the input box: returns false to cancel, or sets value and returns true). Reset with nullptr.
using ConfirmAnswerer = std::function<bool(const QString& question)>;
using InputAnswerer = std::function<bool(const QString& prompt, QString& value)>;
void SetConfirmAnswerer(ConfirmAnswerer answerer);
void SetInputAnswerer(InputAnswerer answerer);
