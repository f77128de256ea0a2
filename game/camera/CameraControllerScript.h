#pragma once
// The level camera: follows the hero with a dead zone and eased catch-up, keeps the view inside
// the current bounds box, and snaps to whole screen pixels after every frame. Bounds come from
// the CameraBoundConfig areas of the level; until the hero enters the first one the camera
// stays where it started (on the hero) and is not snapped.
//
// Order within the frame: the follow and clamp run in onFrame, the snap in onLateFrame, so the
// next frame's follow starts from the snapped position. While the hero is dead the follow is
// skipped (the camera freezes) but the snap still runs.
//
// The vertical clamp keeps the view's bottom edge between the box's bottom and top: the view
// may reach above the box by up to a whole view height (the level designers rely on it for
// tall jumps near the top of a stretch).

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/ortho_camera.h"
#include "game/level/LevelCamera.h"
#include "game/player/PlayerMovement.h"

class CameraControllerScript : public eng::Component, public LevelCamera {
    LP_COMPONENT(CameraControllerScript, eng::Component)
  public:
    static inline eng::Ref<CameraControllerScript> instance;

  private:
    eng::Ref<eng::SceneObject> player;
    eng::Ref<PlayerMovement> playerMovement;
    eng::Ref<eng::OrthoCamera> mainCamera;

  public:
    LP_FIELD(eng::Vec2, margin, = eng::Vec2(1, 1));     // dead zone per axis
    LP_FIELD(eng::Vec2, smoothing, = eng::Vec2(3, 3));  // catch-up rate per axis, per second
    LP_FIELD(eng::Ref<eng::BoxCollision>, cameraBounds);

  private:
    LP_FIELD(eng::Vec3, min);
    LP_FIELD(eng::Vec3, max);

  public:
    LP_FIELD(bool, isFollowing, = false);
    LP_FIELD(eng::Vec3, Vec3Offset, = eng::Vec3(3, -3, 0));  // target = hero + offset + lead
    // The lead: the target is this share of the view's width ahead of the hero, so a narrow
    // window does not push the hero off its left edge and a wide one still shows what comes.
    LP_FIELD(float, lookAheadShare, = 0.f);

    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void onDestroy() override;

    void InitCameraBound(eng::BoxCollision* box);
    void UpdateBounds();
    void SetRCorrectPosWithPlayer() override;
    // `units` snapped to the nearest whole screen pixel of `camera` (halves to even). Without a
    // camera, or with a size that shows nothing, the value is returned unchanged.
    static float RoundToNearestPixel(float units, const eng::OrthoCamera* camera);

    eng::Vec2 boundsMin() const { return min.xy(); }
    eng::Vec2 boundsMax() const { return max.xy(); }

  private:
    bool findPlayer();
    void readBounds();
    float halfHeight() const;
    float halfWidth() const;
    float lookAhead() const;
};
