// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's choices kept between runs (a departure: the original forgot them at every start).
#include <QAction>
#include <QResizeEvent>
#include <QTimer>

#include "platform/video/DXDraw.h"
#include "platform/video/ScaledDisplay.h"
#include "play/GamePlayForm.h"

namespace {
// How long the window keeps a new size before it is written: a drag of its border is written once.
constexpr int SizeSavingDelayMs = 500;
}  // namespace

void TGamePlayForm::KeepSettingsIn(std::unique_ptr<TSettingsFile> file)
{
    settingsFile_ = std::move(file);
    if (!settingsFile_)
        return;
    chosen_ = settingsFile_->Load();
    if (!chosen_.FullScreenPicture.isEmpty())
        TScaledDisplay::SetFit(chosen_.FullScreenPicture == QLatin1String("whole") ? TScreenFit::WholePixels
                                                                                   : TScreenFit::Fill);
    if (SoundMenuItem->isChecked() != chosen_.Sound)
        SoundMenuItemClick();
    ShowFPSMenuItem->setChecked(chosen_.ShowFps);
    if (chosen_.WindowSize.isValid())
        resize(chosen_.WindowSize);
    // Set before the window is first shown, it opens covering the screen.
    if (FullScreenMenuItem->isChecked() != chosen_.FullScreen)
        FullScreenChange();
    if (!sizeSaving_) {
        sizeSaving_ = new QTimer(this);
        sizeSaving_->setSingleShot(true);
        sizeSaving_->setInterval(SizeSavingDelayMs);
        connect(sizeSaving_, &QTimer::timeout, this, [this] {
            SettingChosen([this](TPlayerSettings& s) { s.WindowSize = size(); });
        });
    }
}

void TGamePlayForm::SettingChosen(const std::function<void(TPlayerSettings&)>& change)
{
    TPlayerSettings changed = chosen_;
    change(changed);
    if (changed == chosen_)
        return;
    chosen_ = changed;
    if (settingsFile_)
        settingsFile_->Save(chosen_);
}

void TGamePlayForm::WriteSizeNotYetKept()
{
    if (sizeSaving_ && sizeSaving_->isActive()) {
        sizeSaving_->stop();
        SettingChosen([this](TPlayerSettings& s) { s.WindowSize = size(); });
    }
}

void TGamePlayForm::resizeEvent(QResizeEvent* event)
{
    TDXForm::resizeEvent(event);
    // Only the windowed size the player gives the window counts: not full screen, not maximized.
    if (sizeSaving_ && isVisible() && !DXDraw->FullScreen && !isFullScreen() && !isMaximized() &&
        !isMinimized())
        sizeSaving_->start();
}
