#include "platform/widgets/MenuColours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

void UseStandardMenuColours(QWidget* menuBar)
{
    const QPalette standard = QApplication::palette(menuBar);
    QPalette palette = menuBar->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                                     QPalette::Highlight, QPalette::HighlightedText, QPalette::Base, QPalette::Text})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, standard.color(group, role));
    menuBar->setPalette(palette);
    menuBar->setAutoFillBackground(true);
}
