#pragma once
#include <cstdint>

#include "game/GameHost.h"
#include "game/Random.h"
#include "game/Rules.h"
#include "game/SpritePose.h"
#include "engine/BackdropCache.h"
#include "engine/Sprites.h"

class TDXImageList;
class TPictureCollectionItem;

enum TGameState : uint8_t { gsStopped, gsPlaying, gsGameOver };

// One game: its record, the two sprite engines that hold its objects, its random generator, and the
// state machine that runs a play frame, starts levels, replaces lost ships and ends the game. It has no
// window: it draws through the canvas it is given and asks everything else of its host.
class TGameWorld {
public:
    // canvas: where the engines draw; null draws nothing (a replay without a window).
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
    int InvincibleDuration = Rules::InvincibleDuration;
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
    // The first drawing step of a play frame: the field cleared and the backdrop drawn over it.
    void DrawBackdrop();
    // The tick action of the current state: stopped switches the timer off, playing runs a play frame,
    // game over draws its texts and ends the game.
    void RunStateTick();
    // A new game from level 0, whatever state the last one reached.
    void StartNewGame();

    // ---- what the objects ask for ----
    const TDXInputStates& InputStates() const { return host_.InputStates(); }
    void PlaySound(const QString& name) { host_.PlaySound(name); }
    TPictureCollectionItem* FindSheet(const char* name) const;
    int FieldWidth() const { return host_.FieldWidth(); }
    int FieldHeight() const { return host_.FieldHeight(); }
    int Random(int n) { return Randomness.Random(n); }
    void Randomize() { Randomness.Randomize(host_.NewShipSeed()); }

private:
    TGameHost& host_;
    // The backdrop never moves: the cleared field with the stars and the planet is composed once and
    // copied in on the following frames.
    TBackdropCache backdrop_;
};

const char* GameStateName(TGameState state);
