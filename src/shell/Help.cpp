// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Help.h"

#include "platform/widgets/Background.h"
#include "shell/FormLabels.h"
#include "shell/ShellPictures.h"

// Lays out the help window on the panel that the shared info window's constructor has made: a
// heading, a wrapped introduction, then key pictures with captions beside them. Everything is
// placed by fixed coordinates counted from the panel's corner, and the window has no behaviour
// beyond what it inherits. The global pointer follows the window's lifetime.
THelpForm* HelpForm = nullptr;

namespace {
constexpr Qt::Alignment PictureAtTopLeft = Qt::AlignLeft | Qt::AlignTop;
}

THelpForm::THelpForm(QWidget* parent)
    : TInfoForm(QStringLiteral("Help For Kelvari"), QSize(385, 296), parent)
{
    HelpForm = this;
    setObjectName(QStringLiteral("HelpForm"));
    QWidget* panel = Panel1;

    // Labels made this way take their size from the text, so only the corner is given; a longer
    // text grows to the right.
    HelpLabel = MakeLabel(panel, QStringLiteral("Kelvari Help"), 28, false, {98, 0});
    HelpTextLabel = MakeBoxLabel(panel,
                                 QStringLiteral("     In Kelvari you fly around the screen blowing up asteroids. You "
                                                "have unlimted missles but only 5 ships. You try to blow up as my "
                                                "astoids as you can."),
                                 15, false, {0, 34, 385, 51}, Qt::AlignLeft | Qt::AlignTop, true);

    // The arrows lie like the arrow keys of a keyboard: up above, then left, down and right in a row.
    UpLabel = MakeLabel(panel, QStringLiteral("Move Faster"), 15, false, {153, 84});
    // Shares its left edge, 167, with the down arrow. It ends at 103 + 37 = 140, three pixels
    // above the row at 143.
    UpImage = MakePictureBox(panel, TransparentPicture(ArrowPicture(Qt::UpArrow)), {167, 103, 37, 37}, PictureAtTopLeft);
    LeftImage = MakePictureBox(panel, TransparentPicture(ArrowPicture(Qt::LeftArrow)), {128, 143, 37, 37}, PictureAtTopLeft);
    DownImage = MakePictureBox(panel, TransparentPicture(ArrowPicture(Qt::DownArrow)), {167, 143, 37, 37}, PictureAtTopLeft);
    RightImage = MakePictureBox(panel, TransparentPicture(ArrowPicture(Qt::RightArrow)), {207, 143, 37, 37}, PictureAtTopLeft);
    LeftLabel = MakeLabel(panel, QStringLiteral("Turn Left"), 15, false, {69, 153});
    RightLabel = MakeLabel(panel, QStringLiteral("Turn Right"), 15, false, {251, 153});
    DownLabel = MakeLabel(panel, QStringLiteral("Move Slower/Backward"), 15, false, {118, 182});
    // Centred at 136 + 50 = 186, in line with the up and down arrows above it.
    SpaceBarImage = MakePictureBox(panel, TransparentPicture(SpaceBarPicture()), {136, 207, 100, 10}, PictureAtTopLeft);
    FireLabel = MakeLabel(panel, QStringLiteral("Fire Missle"), 15, false, {157, 222});

    // Ends at 247 + 36 = 283, inside the window's height of 296.
    MakeCloseButton({125, 247, 124, 36});

    // FormCreate: the background covers the whole panel; its starfield is given at start-up.
    Bkgrnd->StretchOverParent();
}

THelpForm::~THelpForm()
{
    // Clears the pointer only if it still names this window, so a later one stays reachable.
    if (HelpForm == this)
        HelpForm = nullptr;
}
