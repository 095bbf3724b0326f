// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the golden recordings of tests/replays: a scripted player plays whole games with the world alone,
// trying one set of habits after another until a game shows what the recording is meant to pin down, and
// writes the recording with the digest its replay must give.
//
//   build/tools/make_golden_replays tests/replays/data
//
// Run it again only when a rule changes on purpose: the tests compare against the files it wrote.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <random>

#include "game/AsteroidSprite.h"
#include "game/Catalogue.h"
#include "game/GameWorld.h"
#include "game/PlayerSprite.h"
#include "game/Recording.h"
#include "game/Replay.h"
#include "game/WorldDigest.h"
#include "engine/ImageList.h"
#include "support/Autopilot.h"

namespace {
constexpr int FieldW = 636, FieldH = 476;  // the windowed drawing area
constexpr long long MaxFrames = 200000;

// What the player does in a game: how closely it aims before firing, how often it thrusts, and how long
// it looks away now and then.
struct THabits {
    int aimTolerance;
    double thrustChance;
    double idleChance;
    int idleLength;
};

// What happened in a game, as the scenarios ask.
struct TEvents {
    bool levelClearedByMissilesOfALostShip = false;
    bool shipExplodedAgain = false;
    int highestLevel = 0;
};

class TScriptedHost : public TGameHost {
public:
    TScriptedHost(TRecordingWriter& writer, uint32_t seedBase, QString name)
        : writer_(writer), seeds_(seedBase), name_(std::move(name))
    {
        LoadGamePlayImages(images_);
    }

    TDXInputStates Inputs;
    int ShipSerial = 0;
    int ShipBoomSerial = -1;
    long long ShipBoomFrame = -1;
    long long Frame = 0;
    TEvents Events;

    const TDXInputStates& InputStates() const override { return Inputs; }
    void PlaySound(const QString& name) override
    {
        if (name != QLatin1String("ShipBoom"))
            return;
        if (ShipBoomSerial == ShipSerial && Frame > ShipBoomFrame)
            Events.shipExplodedAgain = true;
        ShipBoomSerial = ShipSerial;
        ShipBoomFrame = Frame;
    }
    const TDXImageList& Sheets() const override { return images_; }
    int FieldWidth() const override { return FieldW; }
    int FieldHeight() const override { return FieldH; }
    uint32_t NewShipSeed() override
    {
        ++ShipSerial;
        const uint32_t seed = seeds_() % 86400000u;  // a time of day in milliseconds, as the clock gives
        writer_.Seed(seed);
        return seed;
    }
    void SetTimerEnabled(bool) override {}
    // The game has ended: the name typed into the high-score box, if the scenario types one.
    void GameEnded()
    {
        if (!name_.isNull())
            writer_.Name(name_);
    }

private:
    TRecordingWriter& writer_;
    std::mt19937 seeds_;
    QString name_;
    TDXImageList images_;
};

// The player: turns towards the nearest drifting asteroid and fires once it points at it.
TDXInputStates Decide(const TGameWorld& world, const THabits& habits, std::mt19937& dice, int& idleLeft)
{
    TDXInputStates in;
    std::uniform_real_distribution<double> roll(0, 1);
    if (idleLeft > 0) {
        --idleLeft;
        return in;
    }
    if (roll(dice) < habits.idleChance) {
        idleLeft = habits.idleLength;
        return in;
    }
    const TAim aim = AimAtNearestAsteroid(world.SpriteEngine.Engine);
    if (!aim.Ship)
        return in;
    if (aim.Ship->Speed > 1.0)
        in.Include(InputDown);
    else if (roll(dice) < habits.thrustChance)
        in.Include(InputUp);
    if (!aim.Target)
        return in;
    if (aim.TurnBy > 2)
        in.Include(InputRight);
    else if (aim.TurnBy < -2)
        in.Include(InputLeft);
    if (std::abs(aim.TurnBy) <= habits.aimTolerance)
        in.Include(InputButton1);
    return in;
}

// Plays one whole game into the file; returns what happened, or nothing when it never ended.
std::optional<TEvents> PlayGame(const QString& path, uint32_t candidate, const QString& name)
{
    std::mt19937 dice(candidate * 7919u + 13u);
    const THabits habits{5 + int(candidate % 4) * 5, 0.02 + 0.02 * (candidate % 3), 0.002 + 0.002 * (candidate % 5),
                         60 + int(candidate % 7) * 20};
    TRecordingWriter writer(path);
    TScriptedHost host(writer, candidate * 104729u + 1u, name);
    TGameWorld world(host, nullptr);
    writer.Field(FieldW, FieldH);
    writer.Start();
    world.StartNewGame();
    int idleLeft = 0;
    bool waitingForMissiles = false;
    int livesWhileWaiting = 0, levelWhileWaiting = 0;
    while (world.GameState != gsStopped && host.Frame < MaxFrames) {
        host.Inputs = Decide(world, habits, dice, idleLeft);
        writer.Tick(host.Inputs);
        ++host.Frame;
        if (world.RunStateTick().GameEnded)
            host.GameEnded();
        if (waitingForMissiles && world.Level == levelWhileWaiting + 1 && world.Lives == livesWhileWaiting)
            host.Events.levelClearedByMissilesOfALostShip = true;
        waitingForMissiles = world.GameState == gsPlaying && !world.PlayerAlive && world.MissileCount > 0;
        livesWhileWaiting = world.Lives;
        levelWhileWaiting = world.Level;
        host.Events.highestLevel = std::max(host.Events.highestLevel, world.Level);
    }
    // A few ticks of the stopped game after it, as the window gives when it is shown again.
    for (int i = 0; i < 3; ++i) {
        writer.Tick({});
        world.RunStateTick();
    }
    writer.Finish();
    if (world.GameState != gsStopped)
        return std::nullopt;
    return host.Events;
}

struct TScenario {
    const char* file;
    const char* what;
    QString name;  // typed at the end, or null for none
    std::function<bool(const TEvents&)> shows;
};

bool WriteDigest(const QString& recordingPath, const QString& digestPath)
{
    TReplayResult result;
    const QStringList lines = DigestOfReplay(LoadRecording(recordingPath), &result);
    QFile out(digestPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    std::printf("  %s\n", qPrintable(result.FinalLine()));
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_golden_replays DIRECTORY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const TScenario scenarios[] = {
        {"missiles-clear-level", "a lost ship's missiles finish the level: next level, no ship lost", QString(),
         [](const TEvents& e) { return e.levelClearedByMissilesOfALostShip && e.highestLevel >= 3; }},
        {"ship-explodes-again", "an exploding ship is hit again by an asteroid", QString(),
         [](const TEvents& e) { return e.shipExplodedAgain && e.highestLevel >= 3; }},
        {"name-entry", "the game ends with a name typed into the high-score box", QStringLiteral("Ada Lovelace"),
         [](const TEvents& e) { return e.highestLevel >= 3; }},
    };
    uint32_t candidate = 1;
    for (const TScenario& s : scenarios) {
        const QString rec = dir.filePath(QString::fromLatin1(s.file) + ".rec");
        bool found = false;
        for (int tries = 0; tries < 2000 && !found; ++tries, ++candidate) {
            const std::optional<TEvents> events = PlayGame(rec, candidate, s.name);
            found = events && s.shows(*events);
        }
        if (!found) {
            std::fprintf(stderr, "no game showed: %s\n", s.what);
            return 1;
        }
        std::printf("%s (player %u): %s\n", s.file, candidate - 1, s.what);
        if (!WriteDigest(rec, dir.filePath(QString::fromLatin1(s.file) + ".digest")))
            return 1;
    }
    return 0;
}
