// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/WindowReplay.h"

#include "platform/video/DXDraw.h"
#include "play/GamePlayForm.h"

// The driver is built from the member, not from the parameter already moved from; this relies on
// recording_ being declared before driver_.
TWindowReplay::TWindowReplay(TGamePlayForm& form, TRecording recording)
    : form_(form)
    , recording_(std::move(recording))
    , driver_(recording_, *form.World)
{
    timer_.setInterval(0);  // presenting waits for the display's pace
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

TWindowReplay::~TWindowReplay()
{
    // Cleared only while it still points at this driver, so a replay begun later on the same form
    // keeps its own.
    if (form_.Replay == &driver_)
        form_.Replay = nullptr;
}

void TWindowReplay::Begin()
{
    form_.Replay = &driver_;
    form_.show();
    form_.raise();
    timer_.start();
}

void TWindowReplay::Step()
{
    // Returning before NextTick uses up no recorded tick, so playback resumes where it paused.
    if (finished_ || !form_.DXDraw->SurfaceReady())
        return;
    try {
        TDXInputStates inputs;
        if (!driver_.NextTick(inputs)) {
            Finish({});
            return;
        }
        form_.MutableInputStates() = inputs;
        form_.RunWorldTick();
    } catch (const TRecordingError& error) {
        Finish(QString::fromUtf8(error.what()));
    }
}

void TWindowReplay::Finish(const QString& error)
{
    // Set before the signal, so a directly connected slot already sees Finished() true.
    finished_ = true;
    timer_.stop();
    emit Ended(ResultOf(*form_.World, driver_.Frames()).FinalLine(), error);
}
