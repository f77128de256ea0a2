#pragma once
// The game's sound clips, listed once. Each entry gives the clip's name in code (GameClip) and
// the sound service's field that holds it (content sets the field; the audio record and the
// dump name a played clip after it). Everything plays a clip by its GameClip:
//
//     playClip(GameClip::JumpHeadEnemy);

#include <string_view>

// X(name in code, clip field of the sound service), in the service's field order.
#define LEAPLING_GAME_CLIPS(X)                                      \
    X(BG1, _soundBG1)                                               \
    X(BG2, _soundBG2)                                               \
    X(Click, _soundclick)                                           \
    X(BrickBreak, _soundBrickBreak)                                 \
    X(BrickStone, _soundBrickStone)                                 \
    X(ReadyGo, _soundReadyGo)                                       \
    X(Jump1, _soundJump1)                                           \
    X(Jump2, _soundJump2)                                           \
    X(Fire, _soundFire)                                             \
    X(AddCoin, _soundAddCoin)                                       \
    X(AddMushRoom, _soundAddMushRoom)                               \
    X(AddGun, _soundAddGun)                                         \
    X(AddStar, _soundAddStar)                                       \
    X(JumpHeadEnemy, _soundJumpHeadEnemy)                           \
    X(JumpOnGround, _soundJumpOnGround)                             \
    X(PlayerGetHurt, _soundPlayerGetHurt)                           \
    X(PlayerDie, _soundPlayerDie)                                   \
    X(FireCollectBox, _soundFireCollectBox)                         \
    X(EnemyGetDameFromStarEffect, _soundEnemygetDameFromStarEffect) \
    X(Lose, _soundLose)                                             \
    X(Win, _soundWin)                                               \
    X(FireBar, _soundFireBar)

enum class GameClip {
#define LEAPLING_CLIP_ENUM(name, field) name,
    LEAPLING_GAME_CLIPS(LEAPLING_CLIP_ENUM)
#undef LEAPLING_CLIP_ENUM
};

inline constexpr int kGameClipCount = 0
#define LEAPLING_CLIP_COUNT(name, field) +1
    LEAPLING_GAME_CLIPS(LEAPLING_CLIP_COUNT)
#undef LEAPLING_CLIP_COUNT
    ;

// The sound service's field that holds the clip ("_soundJumpHeadEnemy").
std::string_view clipFieldName(GameClip clip);

// One effect through the sound service's pool; nothing without a service, a clip or effects.
void playClip(GameClip clip);
// The clip as the music, looped from its beginning (only with music on).
void playMusic(GameClip clip);
// Stops the music, whatever the switches say.
void stopMusic();
