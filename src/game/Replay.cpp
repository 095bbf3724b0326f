// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Replay.h"

#include "game/Catalogue.h"
#include "game/WorldDigest.h"
#include "engine/ImageList.h"

TReplayDriver::TReplayDriver(TRecordEventSource& events, TGameWorld& world)
    : events_(events)
    , world_(world)
{
}

// The members are initialised in the order the class declares them, and cursor_ stands before
// events_, so the cursor exists by the time events_ binds to it. The cursor refers to the
// recording without copying it: both the recording and the world must outlive the driver.
TReplayDriver::TReplayDriver(const TRecording& recording, TGameWorld& world)
    : cursor_(std::make_unique<TRecordingCursor>(recording))
    , events_(*cursor_)
    , world_(world)
{
}

void TReplayDriver::OutOfStep(const QString& what) const
{
    throw TRecordingError(QStringLiteral("the recording and the game are out of step after %1 frames: %2")
                              .arg(frames_).arg(what).toUtf8().constData());
}

const TRecordEvent* TReplayDriver::Peek()
{
    // At most one event is held ahead. Taking it means clearing aheadRead_; ahead_ keeps its
    // contents until the next read. At the end the flag stays set, so the source is not asked
    // again.
    if (!aheadRead_) {
        aheadValid_ = events_.Next(ahead_);
        aheadRead_ = true;
    }
    return aheadValid_ ? &ahead_ : nullptr;
}

bool TReplayDriver::NextTick(TDXInputStates& inputs)
{
    // A tick event with count 3 leaves ticksLeft_ at 2: the next two calls are served here, and
    // only the fourth reads another event.
    if (ticksLeft_ > 0) {
        --ticksLeft_;
        inputs = InputStatesFromBits(tickInputs_);
        ++frames_;
        return true;
    }
    while (const TRecordEvent* next = Peek()) {
        // Marked taken before the event is acted on, so that a seed or name asked for during
        // StartNewGame is looked for in the event after this one. That read overwrites ahead_,
        // which e refers to, so no case may use e after starting a game.
        aheadRead_ = false;  // taken
        const TRecordEvent& e = *next;
        switch (e.kind) {
        case TRecordEvent::Tick:
            tickInputs_ = e.inputs;
            ticksLeft_ = e.count - 1;
            inputs = InputStatesFromBits(e.inputs);
            ++frames_;
            return true;
        case TRecordEvent::Field:
            fieldW_ = e.width;
            fieldH_ = e.height;
            break;
        case TRecordEvent::Start:
            StartNewGame();
            break;
        case TRecordEvent::Restart:
            if (e.yes)
                StartNewGame();
            break;
        case TRecordEvent::Command:
            commands_.append(e.text);
            break;
        // TakeSeed and GameEnded consume these two kinds when the world needs them; one that gets
        // this far was not asked for. OutOfStep does not return, so neither case falls through.
        case TRecordEvent::Seed:
            OutOfStep(QStringLiteral("the recording gives a seed where no ship was created"));
        case TRecordEvent::Name:
            OutOfStep(QStringLiteral("the recording gives a name where no game ended"));
        }
    }
    return false;
}

uint32_t TReplayDriver::TakeSeed()
{
    // Within a run of ticks the next event belongs after the run. If a ship is created in the
    // third tick of five, ticksLeft_ is 2 and a seed standing after the fifth is not accepted for
    // it.
    const TRecordEvent* next = ticksLeft_ > 0 ? nullptr : Peek();
    if (!next || next->kind != TRecordEvent::Seed)
        OutOfStep(QStringLiteral("a new ship needs a seed that the recording does not give"));
    aheadRead_ = false;
    return next->seed;
}

void TReplayDriver::StartNewGame()
{
    world_.StartNewGame();
    // A game that had just ended when the restart was answered ends on the way.
    if (world_.TakeEndedGame())
        GameEnded();
}

void TReplayDriver::GameEnded()
{
    // A name is optional, unlike a seed: any other event stays unread for NextTick, and the name
    // of an earlier game is dropped.
    const TRecordEvent* next = ticksLeft_ > 0 ? nullptr : Peek();
    if (!next || next->kind != TRecordEvent::Name) {
        name_.reset();
        return;
    }
    aheadRead_ = false;
    name_ = next->text;
}

QString TReplayResult::FinalLine() const
{
    return QStringLiteral("frames=%1 level=%2 score=%3 lives=%4 state=%5")
        .arg(Frames).arg(Level).arg(Score).arg(Lives).arg(QString::fromLatin1(GameStateName(State)));
}

TReplayResult ResultOf(const TGameWorld& world, long long frames)
{
    TReplayResult r;
    r.Frames = frames;
    r.Level = world.Level;
    r.Score = world.Score;
    r.Lives = world.Lives;
    r.State = world.GameState;
    return r;
}

namespace {
// The host of a replay without a window: the recording gives inputs, seeds and the field's size; sounds,
// timer and text are nothing to it. Nothing is drawn (the sprites' state does not depend on drawing).
class THeadlessHost : public TGameHost {
public:
    THeadlessHost() { LoadGamePlayImages(images_); }

    TReplayDriver* Driver = nullptr;
    TDXInputStates Inputs;

    const TDXInputStates& InputStates() const override { return Inputs; }
    void PlaySound(const QString&) override {}
    const TDXImageList& Sheets() const override { return images_; }
    int FieldWidth() const override { return Driver->FieldWidth(); }
    int FieldHeight() const override { return Driver->FieldHeight(); }
    uint32_t NewShipSeed() override { return Driver->TakeSeed(); }
    void SetTimerEnabled(bool) override {}

private:
    TDXImageList images_;
};
}  // namespace

TReplayResult ReplayHeadless(const TRecording& recording, const TFrameObserver& observer)
{
    TRecordingCursor events(recording);
    return ReplayHeadless(events, observer);
}

TReplayResult ReplayHeadless(TRecordEventSource& events, const TFrameObserver& observer)
{
    THeadlessHost host;
    TGameWorld world(host, nullptr);
    TReplayDriver driver(events, world);
    // The driver needs the world, the world needs the host and the host needs the driver, so this
    // link is closed last, before the first NextTick can start a game.
    host.Driver = &driver;
    while (driver.NextTick(host.Inputs)) {
        // The name must be taken before the next NextTick, which would refuse it as out of step.
        if (world.RunStateTick().GameEnded)
            driver.GameEnded();
        if (observer)
            observer(driver.Frames(), world);
    }
    // The call that returned false has already applied any events after the last tick, so the
    // result can differ from what the observer last saw.
    TReplayResult result = ResultOf(world, driver.Frames());
    result.Name = driver.Name();
    return result;
}

QStringList DigestOfReplay(const TRecording& recording, TReplayResult* result)
{
    TWorldDigest digest;
    QStringList lines;
    const TReplayResult ended = ReplayHeadless(recording, [&](long long frame, const TGameWorld& world) {
        // The digest needs every frame, though most give no line: 20 ticks yield lines for frames
        // 8 and 16, then the final one.
        const QString line = digest.Add(frame, world);
        if (!line.isEmpty())
            lines << line;
    });
    lines << QStringLiteral("final ") + ended.FinalLine();
    if (result)
        *result = ended;
    return lines;
}
