// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/WorldDigest.h"

#include <cmath>
#include "game/AsteroidSprite.h"
#include "game/GameWorld.h"
#include "game/GreenGunSprite.h"
#include "game/PlayerSprite.h"

namespace {
// Positions to 1/1024 of a pixel: the same play gives the same digest however the numbers were rounded
// on the way, while a difference of a game's own size never hides.
int64_t Fixed(double value)
{
    // 1.5 becomes 1536. As an integer, a tiny negative value such as -0.0001 becomes plain 0 and
    // hashes like 0.0.
    return std::llround(value * 1024.0);
}

// These numbers go into the hash, so renumbering a kind changes the digest of any game that holds
// one.
uint64_t KindOf(const TGameSprite* s)
{
    if (dynamic_cast<const TAsteroidSprite*>(s))
        return 1;
    if (dynamic_cast<const TGreenGunSprite*>(s))
        return 2;
    if (dynamic_cast<const TPlayerSprite*>(s))
        return 3;
    return 0;
}
}  // namespace

void TWorldDigest::Mix(uint64_t value)
{
    // The bytes are taken lowest first by shifting, so the result does not depend on the machine's
    // byte order. The product wraps modulo 2^64.
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xFF;
        hash_ *= 1099511628211ULL;
    }
}

QString TWorldDigest::Add(long long frame, const TGameWorld& world)
{
    Mix(static_cast<uint64_t>(frame));
    Mix(world.GameState);
    for (int v : {world.Level, world.Score, world.Lives, world.AsteroidsLeft, world.MissileCount, world.LevelFrame,
                  world.InvincibleTime, int(world.Invincible), int(world.PlayerAlive)})
        Mix(static_cast<uint64_t>(v));
    const TSpriteEngine& engine = world.SpriteEngine.Engine;
    // Counts every sprite in the engine, including those the loop below skips because they are not
    // game objects.
    Mix(static_cast<uint64_t>(engine.Count()));
    const TPlayerSprite* ship = nullptr;
    // Sprites are mixed in the engine's order, so the same objects in another order give another
    // hash.
    for (int i = 0; i < engine.Count(); ++i) {
        const auto* s = dynamic_cast<const TGameSprite*>(engine.Sprite(i));
        if (!s)
            continue;
        if (!ship)
            ship = dynamic_cast<const TPlayerSprite*>(s);
        Mix(KindOf(s));
        for (int64_t v : {Fixed(s->X), Fixed(s->Y), Fixed(s->Speed), Fixed(s->FramePos), int64_t(s->Angle),
                          int64_t(s->Collidable), int64_t(s->Width), int64_t(s->Height)})
            Mix(static_cast<uint64_t>(v));
    }
    // Tested only after mixing, so a difference in frame 3 already shows in the hash at frame 8.
    if (frame % Interval != 0)
        return {};
    const QString shipText = ship ? QStringLiteral("%1,%2").arg(ship->X, 0, 'f', 2).arg(ship->Y, 0, 'f', 2)
                                  : QStringLiteral("none");
    // Only the low 32 bits are shown, as eight hex digits padded with zeros; the running hash
    // keeps all 64.
    return QStringLiteral("frame=%1 state=%2 level=%3 score=%4 lives=%5 left=%6 objects=%7 ship=%8 hash=%9")
        .arg(frame)
        .arg(QString::fromLatin1(GameStateName(world.GameState)))
        .arg(world.Level)
        .arg(world.Score)
        .arg(world.Lives)
        .arg(world.AsteroidsLeft)
        .arg(engine.Count())
        .arg(shipText)
        .arg(hash_ & 0xFFFFFFFFULL, 8, 16, QLatin1Char('0'));
}
