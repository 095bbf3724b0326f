// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A crowded engine looks for collision partners in a grid of cells, by collision group; the partners it
// meets, and the order it meets them in, must be exactly those of a pass over every sprite whose Hit
// ignores the groups it does not react to.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "engine/Sprites.h"

namespace {
using HitLog = std::vector<std::pair<int, int>>;

// Drifts across and past the edges of a play field, runs its collision pass after each move, and writes
// every hit into the log. Some switch their own collisions off when hit or on after a while, and one of
// them launches a new sprite every few moves, as the ship launches missiles. Each belongs to one or two of
// three groups (some change theirs in their own move) and reacts to some of them: its Hit ignores the
// others, and with `toldEngine` the engine is told which it reacts to.
class Drifter : public TSprite {
public:
    Drifter(TSpriteEngine* engine, std::mt19937& random, HitLog& log, int& ids, bool toldEngine)
        : TSprite(engine), random_(random), log_(log), ids_(ids), id_(ids++), toldEngine_(toldEngine)
    {
        CollisionGroups = id_ % 11 == 0 ? 0b101u : 1u << (id_ % 3);
        const unsigned reactions[] = {~0u, 0b010u, 0b101u, 0u};
        reactsTo_ = reactions[id_ % 4];
        if (toldEngine)
            HitGroups = reactsTo_;
        std::uniform_int_distribution<int> place(-150, 1250), size(0, 70), speed(-9, 9);
        X = place(random) + 0.5;
        Y = place(random) - 0.25;
        Width = size(random);
        Height = size(random);
        dx_ = speed(random);
        dy_ = speed(random);
        Collidable = id_ % 7 != 0;
        launches_ = id_ == 3;
    }

    void Advance(int) override
    {
        X += dx_;
        Y += dy_;
        if (X < -120 || X > 1300)
            dx_ = -dx_;
        if (Y < -120 || Y > 1300)
            dy_ = -dy_;
        if (++moves_ % 9 == 0 && id_ % 7 == 0)
            Collidable = true;
        if (moves_ % 13 == 0 && id_ % 6 == 1)
            CollisionGroups = CollisionGroups == 0b100u ? 1u : CollisionGroups << 1;
        Collide();
        if (launches_ && moves_ % 4 == 0)
            new Drifter(Engine(), random_, log_, ids_, toldEngine_);
    }

    void Hit(TSprite* other) override
    {
        if (!(other->CollisionGroups & reactsTo_))
            return;
        log_.emplace_back(id_, static_cast<Drifter*>(other)->id_);
        if (id_ % 5 == 0)
            Collidable = false;  // the pass goes on all the same
    }

private:
    std::mt19937& random_;
    HitLog& log_;
    int& ids_;
    int id_;
    bool toldEngine_;
    unsigned reactsTo_ = 0;
    int dx_ = 0, dy_ = 0, moves_ = 0;
    bool launches_ = false;
};

// Plays `frames` moves of a scene of `count` drifters; the engine's own move pass, or one sprite after the
// other by hand, whose collision passes look at every sprite; the engine told of the groups each sprite
// reacts to or not.
HitLog Play(int count, int frames, bool enginePass, bool toldEngine)
{
    std::mt19937 random(20240611);
    HitLog log;
    int ids = 0;
    TSpriteEngine engine;
    for (int i = 0; i < count; ++i)
        new Drifter(&engine, random, log, ids, toldEngine);
    for (int f = 0; f < frames; ++f) {
        if (enginePass) {
            engine.MoveAll(16);
        } else {
            const int movers = engine.Count();
            for (int i = 0; i < movers; ++i)
                engine.Sprite(i)->Advance(16);
        }
    }
    return log;
}
}  // namespace

TEST(CollisionGrid, ACrowdedMovePassMeetsTheSamePartnersInTheSameOrder)
{
    for (int count : {40, 300}) {
        const HitLog everySprite = Play(count, 60, false, false);
        EXPECT_GT(everySprite.size(), 50u) << count;
        const struct {
            const char* what;
            bool enginePass, toldEngine;
        } cases[] = {
            {"grid", true, false},
            {"grid by groups", true, true},
            {"every sprite by groups", false, true},
        };
        for (const auto& c : cases) {
            const HitLog log = Play(count, 60, c.enginePass, c.toldEngine);
            EXPECT_TRUE(log == everySprite) << c.what << ", " << count << " sprites: " << log.size()
                                            << " hits against " << everySprite.size();
        }
    }
}
