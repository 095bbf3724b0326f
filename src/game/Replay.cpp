#include "game/Replay.h"

#include "game/Catalogue.h"
#include "game/WorldDigest.h"
#include "engine/ImageList.h"

TReplayDriver::TReplayDriver(const TRecording& recording, TGameWorld& world)
    : recording_(recording)
    , world_(world)
{
}

void TReplayDriver::OutOfStep(const QString& what) const
{
    throw TRecordingError(QStringLiteral("the recording and the game are out of step after %1 frames: %2")
                              .arg(frames_).arg(what).toStdString());
}

bool TReplayDriver::NextTick(TDXInputStates& inputs)
{
    if (ticksLeft_ > 0) {
        --ticksLeft_;
        inputs = InputStatesFromBits(recording_.events[next_ - 1].inputs);
        ++frames_;
        return true;
    }
    while (next_ < recording_.events.size()) {
        const TRecordEvent& e = recording_.events[next_++];
        switch (e.kind) {
        case TRecordEvent::Tick:
            ticksLeft_ = e.count - 1;
            inputs = InputStatesFromBits(e.inputs);
            ++frames_;
            return true;
        case TRecordEvent::Field:
            fieldW_ = e.width;
            fieldH_ = e.height;
            break;
        case TRecordEvent::Start:
            world_.StartNewGame();
            break;
        case TRecordEvent::Restart:
            if (e.yes)
                world_.StartNewGame();
            break;
        case TRecordEvent::Command:
            commands_.append(e.text);
            break;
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
    if (ticksLeft_ > 0 || next_ >= recording_.events.size() || recording_.events[next_].kind != TRecordEvent::Seed)
        OutOfStep(QStringLiteral("a new ship needs a seed that the recording does not give"));
    return recording_.events[next_++].seed;
}

std::optional<QString> TReplayDriver::TakeName()
{
    if (ticksLeft_ > 0 || next_ >= recording_.events.size() || recording_.events[next_].kind != TRecordEvent::Name)
        return std::nullopt;
    return recording_.events[next_++].text;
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
    std::optional<QString> Name;

    const TDXInputStates& InputStates() const override { return Inputs; }
    void PlaySound(const QString&) override {}
    const TDXImageList& Sheets() const override { return images_; }
    int FieldWidth() const override { return Driver->FieldWidth(); }
    int FieldHeight() const override { return Driver->FieldHeight(); }
    uint32_t NewShipSeed() override { return Driver->TakeSeed(); }
    void SetTimerEnabled(bool) override {}
    void ClearField() override {}
    void DrawHud() override {}
    void DrawGameOver() override {}
    void GameEnded(int) override { Name = Driver->TakeName(); }

private:
    TDXImageList images_;
};
}  // namespace

TReplayResult ReplayHeadless(const TRecording& recording, const TFrameObserver& observer)
{
    THeadlessHost host;
    TGameWorld world(host, nullptr);
    TReplayDriver driver(recording, world);
    host.Driver = &driver;
    while (driver.NextTick(host.Inputs)) {
        world.RunStateTick();
        if (observer)
            observer(driver.Frames(), world);
    }
    TReplayResult result = ResultOf(world, driver.Frames());
    result.Name = host.Name;
    return result;
}

QStringList DigestOfReplay(const TRecording& recording, TReplayResult* result)
{
    TWorldDigest digest;
    QStringList lines;
    const TReplayResult ended = ReplayHeadless(recording, [&](long long frame, const TGameWorld& world) {
        const QString line = digest.Add(frame, world);
        if (!line.isEmpty())
            lines << line;
    });
    lines << QStringLiteral("final ") + ended.FinalLine();
    if (result)
        *result = ended;
    return lines;
}
