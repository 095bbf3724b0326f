#include "platform/Boxes.h"
#include "platform/WindowPlacement.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

namespace {
constexpr int InputQueryMaxLength = 255;  // the standard input box holds at most 255 characters
constexpr int InputQueryFieldWidth = 260;
ConfirmAnswerer confirmAnswerer;
InputAnswerer inputAnswerer;
}  // namespace

void SetConfirmAnswerer(ConfirmAnswerer answerer) { confirmAnswerer = std::move(answerer); }
void SetInputAnswerer(InputAnswerer answerer) { inputAnswerer = std::move(answerer); }

bool ConfirmYesNo(QWidget* parent, const QString& caption, const QString& question)
{
    if (confirmAnswerer)
        return confirmAnswerer(question);
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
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
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}
