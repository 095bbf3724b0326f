#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QWindow>


// A window of the game with the application's own idea of activation: it is activated or deactivated
// only when the focus moves between it and another non-modal window of the program. A modal box opened
// over it, one of its menus opening and closing, or a switch to another program and back, raises neither.
class TDXForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TDXForm(QWidget* parent = nullptr);

protected:
    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FocusWindowChanged(QWindow* focus);
    QPointer<QWindow> lastFocus_;  // the program's last focused window, kept across other programs
};
