#include "platform/Boxes.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {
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

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    if (inputAnswerer)
        return inputAnswerer(prompt, value);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}
