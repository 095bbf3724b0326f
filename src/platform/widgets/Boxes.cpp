// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Boxes.h"
#include "platform/widgets/WindowPlacement.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "platform/app/PoliteStop.h"

namespace {
constexpr int InputQueryMaxLength = 255;  // the standard input box holds at most 255 characters
constexpr int InputQueryFieldWidth = 260;
ConfirmAnswerer confirmAnswerer;
InputAnswerer inputAnswerer;
// The boxes open now, innermost last.
std::vector<QPointer<QDialog>> openBoxes;
const char* const ClosedByStopProperty = "kelvariClosedByStop";
}  // namespace

int RunBox(QDialog& box)
{
    if (StopRequested()) {
        box.setProperty(ClosedByStopProperty, true);
        return QDialog::Rejected;
    }
    openBoxes.emplace_back(&box);
    const int result = box.exec();
    openBoxes.erase(std::remove(openBoxes.begin(), openBoxes.end(), QPointer<QDialog>(&box)), openBoxes.end());
    return result;
}

void CloseOpenBoxes()
{
    // Innermost first: each ends its own nested loop, and the box under it is closed in turn.
    for (auto box = openBoxes.rbegin(); box != openBoxes.rend(); ++box) {
        if (*box) {
            (*box)->setProperty(ClosedByStopProperty, true);
            (*box)->reject();
        }
    }
}

bool ClosedByStop(const QDialog& box)
{
    return box.property(ClosedByStopProperty).toBool();
}

void SetConfirmAnswerer(ConfirmAnswerer answerer) { confirmAnswerer = std::move(answerer); }
void SetInputAnswerer(InputAnswerer answerer) { inputAnswerer = std::move(answerer); }

bool ConfirmYesNo(QWidget* parent, const QString& caption, const QString& question)
{
    if (confirmAnswerer)
        return confirmAnswerer(question);
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return RunBox(box) == QMessageBox::Yes;
}

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value, const QRect& keepClear)
{
    if (inputAnswerer)
        return inputAnswerer(prompt, value);
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    if (auto* field = box.findChild<QLineEdit*>()) {
        field->setMaxLength(InputQueryMaxLength);
        field->setMinimumWidth(InputQueryFieldWidth);  // the box grows with it, so its caption reads in full
    }
    // Centred on the screen, as the standard input box is, rather than over the window that asks; but
    // never over what the player must still see.
    box.adjustSize();
    PlaceClearOf(&box, keepClear);
    // Closed by a polite stop, the box keeps what the player typed: the name is entered as it stands.
    if (RunBox(box) != QDialog::Accepted && !ClosedByStop(box))
        return false;
    value = box.textValue();
    return true;
}
