#pragma once
// Simple particle effects: dust puffs, sparks, trails. A burst emits `burstCount` particles at
// once each time it plays (and again each `duration` while looping); a trail emits `rate`
// particles per second for `duration` seconds (for ever while looping). Particles live in world
// space once emitted, so a trail stays behind a moving object. Colour and size run from their
// start to their end values over each particle's life. The picture is a frame of an atlas
// (several frames: each particle picks one); without an atlas particles are solid squares.
// Runs on game time: pausing freezes particles.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/drawable.h"

namespace eng {

enum class ParticleMode { Burst, Trail };
LP_ENUM_NAMES(ParticleMode, "Burst", "Trail");

class ParticleEffect : public Component, public Drawable {
    LP_COMPONENT(ParticleEffect, Component)
  public:
    LP_FIELD(ParticleMode, mode, = ParticleMode::Burst);
    LP_FIELD(float, duration, = 1.f);  // seconds
    LP_FIELD(bool, looping, = false);
    LP_FIELD(bool, playOnStart, = false);
    LP_FIELD(int, burstCount, = 8);
    LP_FIELD(float, rate, = 20.f);  // trail particles per second
    LP_FIELD(int, maxParticles, = 200);
    LP_FIELD(float, lifetime, = 0.5f);
    LP_FIELD(float, speedMin, = 1.f);
    LP_FIELD(float, speedMax, = 2.f);
    LP_FIELD(float, direction, = 90.f);  // degrees, 0 = +x, counter-clockwise
    LP_FIELD(float, spread, = 360.f);    // full cone angle in degrees
    LP_FIELD(float, gravity, = 0.f);     // world units per second squared, downward
    LP_FIELD(Color, startColor, = Color::white());
    LP_FIELD(Color, endColor, = (Color{1, 1, 1, 0}));
    LP_FIELD(float, startSize, = 0.25f);  // world units
    LP_FIELD(float, endSize, = 0.1f);
    LP_FIELD(std::string, atlas);
    LP_FIELD(std::vector<std::string>, frames);
    LP_FIELD(SortingLayer, sortingLayer, = SortingLayer::Foreground);
    LP_FIELD(int, sortingOrder, = 0);

    void play();   // from the start (a burst emits at once)
    void stop();   // stops emitting; particles already out live on
    void clear();  // removes the particles already out
    bool isPlaying() const { return playing_; }
    // Plays or stops on a change only: restarting a trail that already runs would cut its
    // rhythm.
    void setPlaying(bool on) {
        if (on != playing_) on ? play() : stop();
    }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }

    void onStart() override;
    void onFrame() override;
    void draw(DrawList& list) override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
        int frame = 0;
    };
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0, emitDebt_ = 0;
};

}  // namespace eng
