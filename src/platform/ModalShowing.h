#pragma once
class QEventLoop;
class QWidget;

// A window's modal showing: shows it application-modal and returns once it is hidden or closed. While it
// runs, `loop` points to the nested event loop, which the window quits when it hides or closes.
// A window already open without modality is hidden first, since a visible window cannot turn modal.
void ShowModally(QWidget* window, QEventLoop*& loop);
