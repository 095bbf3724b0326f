// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/About.h"

#include "platform/widgets/Background.h"
#include "platform/widgets/FormFont.h"
#include "shell/FormLabels.h"

// Builds the about window on top of the shared info window, whose constructor has already made the
// panel and background used here. All labels are children of that panel, and a click on the small
// sign flips the visibility of two texts that occupy nearly the same place. The global pointer is
// set on construction and cleared on destruction.
TAboutForm* AboutForm = nullptr;

namespace {
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment Wrapped = Qt::AlignLeft | Qt::AlignTop;
const QColor SignGrey(128, 128, 128);
}  // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : TInfoForm(QStringLiteral("About Kelvari"), QSize(303, 240), parent)
{
    AboutForm = this;
    setObjectName(QStringLiteral("AboutForm"));
    QWidget* panel = Panel1;

    // The four boxes share one left edge and width, so their centred texts line up at x = 150. The
    // title's box ends at 32 and the next begins at 28; they may overlap because the labels paint
    // no background.
    TitleLabel = MakeBoxLabel(panel, QStringLiteral("Kelvari"), 28, true, {0, 0, 300, 32}, Centred, false);
    NameLabel = MakeBoxLabel(panel, QStringLiteral("By: Tomas Vereker"), 20, false, {0, 28, 300, 25}, Centred, false);
    VersionLabel = MakeBoxLabel(panel, QStringLiteral("1.0"), 15, false, {0, 52, 300, 16}, Centred, false);
    YearLabel = MakeBoxLabel(panel, QStringLiteral("2000"), 15, false, {0, 68, 300, 16}, Centred, false);

    AboutLabel = MakeBoxLabel(panel,
                              QStringLiteral("  This was my first spirte game.  Have Fun with it. Try Beating a "
                                             "friends score."),
                              15, false, {3, 102, 300, 86}, Wrapped, true);
    CheatLabel = MakeBoxLabel(panel,
                              QStringLiteral("Cheats: There are no cheats, but some very nice hints. When are dead, "
                                             "if a missle destorys the last asteroid you don't lose a life. When you "
                                             "are exploding you can still shot, and if you hit an asteroid you "
                                             "re-explode."),
                              15, false, {3, 98, 300, 86}, Wrapped, true);
    // The click handler only flips both labels, so they must start in opposite states. Shown
    // together they would overprint: their boxes start at 98 and 102 and are each 86 high.
    CheatLabel->hide();

    CheateShowLabel = new TClickLabel(QString(QChar(0xA9)), panel);
    CheateShowLabel->setFont(FormFont(15, true));
    CheateShowLabel->setTextFormat(Qt::PlainText);
    // Changes a copy of the palette and sets it back, replacing the label's default colour with
    // grey.
    QPalette palette = CheateShowLabel->palette();
    palette.setColor(QPalette::WindowText, SignGrey);
    CheateShowLabel->setPalette(palette);
    CheateShowLabel->setGeometry(286, 217, 11, 16);
    // The label belongs to this window through the panel and is destroyed with it, so the captured
    // pointer does not outlive the window.
    CheateShowLabel->OnClick = [this] { CheateShowLabelClick(); };

    MakeCloseButton({85, 193, 123, 36});

    // FormCreate: the background covers the whole panel; its starfield is given at start-up.
    Bkgrnd->StretchOverParent();
}

TAboutForm::~TAboutForm()
{
    // If a newer window has taken over the pointer, destroying this one must leave it alone.
    if (AboutForm == this)
        AboutForm = nullptr;
}

void TAboutForm::CheateShowLabelClick()
{
    // Exactly one of the two texts is shown at a time; a second click brings the blurb back.
    AboutLabel->setHidden(!AboutLabel->isHidden());
    // isHidden reads the label's own flag, not whether it is on screen, so the swap also works
    // while the window itself is closed.
    CheatLabel->setHidden(!CheatLabel->isHidden());
}
