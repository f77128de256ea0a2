/*
 * Simulates a list of short-lived particles and turns each into one draw item. play() resets the
 * emission timers, onFrame() ages and moves what is already out before emitting more, and draw()
 * derives size and colour from age alone. Stopping ends emission only, so onFrame() must keep
 * running for the remaining particles to move and expire.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/atlas.h"

namespace eng {

void ParticleEffect::onStart() {
    if (playOnStart) play();
}

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    if (mode == ParticleMode::Burst) emit(burstCount);
}

void ParticleEffect::stop() {
    playing_ = false;
}
void ParticleEffect::clear() {
    particles_.clear();
}

void ParticleEffect::emit(int count) {
    // At maxParticles the rest of the request is dropped, not queued: with 198 of 200 alive, a
    // burst of 8 adds 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = object().position2();
        float angle = direction + Random::range(-spread * 0.5f, spread * 0.5f);
        p.velocity = Vec2{1, 0}.rotated(angle) * Random::range(speedMin, speedMax);
        // The floor keeps the life above zero, since draw() divides the age by it.
        p.life = std::max(lifetime, 1e-3f);
        p.frame = frames.empty() ? 0 : Random::range(0, static_cast<int>(frames.size()));
        particles_.push_back(p);
    }
}

void ParticleEffect::onFrame() {
    float dt = gameClock().dt();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;

    elapsed_ += dt;
    if (mode == ParticleMode::Trail) {
        // Carries the fraction of a particle between frames so the rate holds at any frame length.
        // At rate 20 and dt 0.02 the debt grows by 0.4: the third frame reaches 1.2, emits one and
        // keeps 0.2.
        emitDebt_ += rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        emit(n);
    }
    if (duration > 0 && elapsed_ >= duration) {
        if (!looping) {
            playing_ = false;
        } else {
            // Subtracting rather than zeroing keeps the overshoot, so loops don't drift: 1.02 of a
            // 1 second duration leaves 0.02.
            elapsed_ -= duration;
            if (mode == ParticleMode::Burst) emit(burstCount);
        }
    }
}

void ParticleEffect::draw(DrawList& list) {
    const Atlas* a = atlas.empty() ? nullptr : Atlases::get(atlas);
    for (const Particle& p : particles_) {
        float t = clamp(p.age / p.life, 0, 1);
        float s = lerp(startSize, endSize, t);
        DrawItem item;
        item.space = DrawSpace::World;
        item.layer = sortingLayer;
        item.order = sortingOrder;
        item.center = p.position;
        item.size = {s, s};
        item.tint = {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
                     lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
        if (a && !frames.empty()) {
            const AtlasFrame* f = a->frame(frames[p.frame]);
            // A frame name the atlas doesn't know skips the particle; it still ages and counts
            // towards the maximum.
            if (!f) continue;
            item.texture = a->texture;
            item.src = f->rect;
            // Keep the frame's proportions; `s` is its height.
            item.size = {s * f->rect.w / f->rect.h, s};
        }
        list.add(item);
    }
}

}  // namespace eng
