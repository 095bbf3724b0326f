// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of the game's rules, each in one place. Game time runs in moves of a fixed step: ages and
// durations are milliseconds of that game time, speeds are pixels per move.

namespace Rules {

// ---- the frame and the level ----
constexpr int MoveStep = 16;            // ms of game time per play frame, however long the frame took
constexpr int AsteroidsPerLevel = 5;    // level n brings 5 x n asteroids
constexpr int ShipsPerGame = 5;         // a game has five ships, the first one included
constexpr int PointsPerAsteroid = 100;  // every asteroid hit scores the same
constexpr int InputWarmupTicks = 10;    // the first 11 ready ticks of a run leave the input states alone

// ---- every game object ----
constexpr double SpawnX = 100.0;       // where a game object stands before its kind places it
constexpr double SpawnY = 100.0;
constexpr int SpawnAngle = 90;         // heading before its kind sets one (left)
constexpr int GameObjectDepth = 2;     // all game objects share one depth: the newest is drawn under the rest
constexpr double AnimationSpeed = 0.015;  // frames per ms: 0.24 frames a move

// ---- the ship ----
constexpr int InvincibleDuration = 3750;  // ms a new ship can be neither hit nor hit anything
constexpr int TurnRate = 5;               // degrees per move: a full turn takes 72 moves
constexpr double Thrust = 0.1;            // speed gained (or lost braking) per move
constexpr double SpeedLimit = 5.0;        // either way, applied after a shot is taken
constexpr int ShipFrameCount = 36;        // one "Fighter" cell per 10 degrees of heading
constexpr int ShotSpacing = 31;           // moves from one shot to the next
constexpr double ShotSpeed = 2.5;         // a missile starts this much faster than the ship

// ---- missiles ----
constexpr int MissileLifetime = 5000;       // ms of age; a missile ages twice per move
constexpr int MissileAgingPerMove = 2;      // the common move and the missile's own both add the step
constexpr double MissileAcceleration = 0.025;  // speed gained each move, for its whole life

// ---- asteroids ----
constexpr int AsteroidHeadings = 180;       // headings 0..179: down through left to almost up, never right
constexpr int AsteroidSpeedSteps = 20;      // speeds 1.0 .. 2.9 in steps of 0.1
constexpr double AsteroidSpeedStep = 0.1;
constexpr double AsteroidMinSpeed = 1.0;
constexpr int ExplosionSlowdown = 5;        // an exploding asteroid drifts on at a fifth of its speed
constexpr int ExplosionCells = 8;           // the "Explosion" sheet

// ---- the backdrop ----
constexpr int SaturnX = 200;                // the planet's top-left corner over the tiled stars
constexpr int SaturnY = 200;

// ---- counts that follow from the numbers above ----

// A ship's age passes the invincible time in this move; its collisions count from the next move on.
constexpr int InvincibleMoves = (InvincibleDuration + MoveStep - 1) / MoveStep;
static_assert(InvincibleMoves == 235, "a new ship is invincible for 235 moves");

// A missile expires in the move its doubled age reaches its lifetime.
constexpr int MissileMoves = (MissileLifetime + MissileAgingPerMove * MoveStep - 1) / (MissileAgingPerMove * MoveStep);
static_assert(MissileMoves == 157, "a missile lives 157 moves");

// Moves counts completed moves when the fire test runs, so the first shot comes in move ShotSpacing + 1.
constexpr int FirstShotMove = ShotSpacing + 1;
static_assert(FirstShotMove == 32, "a new ship fires first in its 32nd move");

// An explosion reaches its last cell (7) in its 30th move at 0.24 frames a move (in thousandths).
constexpr int ExplosionMoves = ((ExplosionCells - 1) * 1000 + 15 * MoveStep - 1) / (15 * MoveStep);
static_assert(ExplosionMoves == 30, "an explosion lasts 30 moves");
static_assert(AnimationSpeed * 1000 == 15, "the explosion count above assumes 0.015 frames per ms");

}  // namespace Rules
