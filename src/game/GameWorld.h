// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>

#include "game/GameHost.h"
#include "game/Random.h"
#include "game/Rules.h"
#include "game/SpritePose.h"
#include "engine/BackdropCache.h"
#include "engine/Sprites.h"

class TDXImageList;
class TPictureCollectionItem;

enum TGameState : uint8_t { gsStopped, gsPlaying, gsGameOver };

// The counts the heads-up text shows, as they stood when a play frame's objects had moved.
struct THudFacts {
    int AsteroidsLeft = 0, Lives = 0, Level = 0, Score = 0, LevelFrame = 0;
    bool Invincible = false;
    int InvincibleTime = 0;
};

// What a tick leaves to be drawn, and what its host has to do once it has returned.
struct TTickOutcome {
    enum Picture : uint8_t {
        Nothing,   // a stopped game: the last picture stays
        PlayFrame, // the objects and the heads-up text as they stood before the end-of-frame decision
        GameOver,  // the game-over texts over the last picture
    };
    Picture Drawn = Nothing;
    bool GameEnded = false;  // the game has just ended (the high-score entry follows)
    int FinalScore = 0;
};

// One game: its record, the two sprite engines that hold its objects, its random generator, and the
// state machine that runs a play frame, starts levels, replaces lost ships and ends the game. It has no
// window and its tick only simulates: it keeps the picture of the frame it ran, which its host draws
// after the tick (DrawBackdrop, the heads-up text, DrawObjects), and reports the end of a game.
class TGameWorld {
public:
    // canvas: where the engines draw; null draws nothing and keeps no picture (a replay without a window).
    TGameWorld(TGameHost& host, TSpriteCanvas* canvas);
    ~TGameWorld();
    TGameWorld(const TGameWorld&) = delete;
    TGameWorld& operator=(const TGameWorld&) = delete;

    // ---- the game record ----
    TGameState GameState = gsStopped;
    int LevelFrame = 0;
    int AsteroidsLeft = 0;
    int Level = 0;
    int Score = 0;
    bool Invincible = false;
    int InvincibleTime = 0;
    int MissileCount = 0;
    bool PlayerAlive = false;
    TSpritePose ShipPose;
    int Lives = 0;
    TSpritePose FirePose;  // filled by the ship just before it creates a missile

    TDXSpriteEngine SpriteEngine;    // ship, missiles, asteroids
    TDXSpriteEngine BGSpriteEngine;  // the backdrop
    TRandomGenerator Randomness;

    // ---- the state machine ----
    void ResetGame();
    void SetGameState(TGameState state);
    void StopGameState();
    void StartLevel();
    void ClearSprites();
    void PlayFrame();
    void CheckLevel();
    void ResetLevelAfterDeath();
    void CreateBackdrop();
    // The tick action of the current state: stopped switches the timer off, playing runs a play frame,
    // game over ends the game. Nothing is drawn and nothing is asked of the player here.
    TTickOutcome RunStateTick();

    // ---- drawing the picture the last play frame kept, after its tick ----
    // The field cleared (by `clear`) and the backdrop drawn over it.
    template <typename Clear>
    void DrawBackdrop(Clear&& clear)
    {
        // Drawn whole once, then again only where something covered it; whole again when anything it
        // shows or the surface changed.
        backdrop_.Draw(BGSpriteEngine.Engine, clear);
    }
    // The game objects over the backdrop and the heads-up text; the picture is done with.
    void DrawObjects();
    // The counts of the kept picture.
    const THudFacts& ShownFacts() const { return shownFacts_; }
    // The counts as they are now.
    THudFacts Facts() const;
    // A new game from level 0, whatever state the last one reached.
    void StartNewGame();
    // The final score of a game that ended since the last call (RunStateTick takes it itself): a
    // command that started a new game may have ended one on the way.
    std::optional<int> TakeEndedGame();

    // ---- what the objects ask for ----
    const TDXInputStates& InputStates() const { return host_.InputStates(); }
    void PlaySound(const QString& name) { host_.PlaySound(name); }
    TPictureCollectionItem* FindSheet(const char* name) const;
    int FieldWidth() const { return host_.FieldWidth(); }
    int FieldHeight() const { return host_.FieldHeight(); }
    int Random(int n) { return Randomness.Random(n); }
    void Randomize() { Randomness.Randomize(host_.NewShipSeed()); }

    // Tests and benchmarks that play on without ever losing a ship: a new ship's invincibility never ends.
    bool ShipsStayInvincible = false;

private:
    TGameHost& host_;
    THudFacts shownFacts_;
    std::optional<int> endedScore_;
    // The backdrop never moves: the cleared field with the stars and the planet is composed once and
    // copied in on the following frames.
    TBackdropCache backdrop_;
};

const char* GameStateName(TGameState state);
