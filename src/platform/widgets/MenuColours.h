#pragma once

class QWidget;

// A window's menu bar in the desktop's standard menu colours, whatever colour the window itself has:
// otherwise the bar takes the window's background (the menu window's dark grey) under black text.
void UseStandardMenuColours(QWidget* menuBar);
