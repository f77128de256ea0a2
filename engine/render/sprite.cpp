/*
 * Turns a component's atlas and frame names into a draw item and world bounds, and keeps a list of
 * sprites that the constructor adds to and the destructor removes from. isDrawn() and makeItem()
 * both go through resolve(), which looks the names up and keeps the answer in mutable members
 * until a name or the atlas generation changes. makeItem() tests only for a frame, so active state
 * and scene are the caller's to check through isDrawn().
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {
namespace {

// Each missing frame is reported once for the run, not once a frame.
void reportMissingFrame(const std::string& atlas, const std::string& frame) {
    static std::set<std::string> reported;
    std::string key = atlas + ":" + frame;
    if (reported.insert(key).second)
        log("sprite: atlas '" + atlas + "' has no frame '" + frame + "'");
}

}  // namespace

std::vector<Sprite*>& Sprite::all() {
    // Never freed: sprites held by cached prototypes end after other statics, at exit.
    static auto* sprites = new std::vector<Sprite*>;
    return *sprites;
}

Sprite::Sprite() {
    all().push_back(this);
}
Sprite::~Sprite() {
    std::erase(all(), this);
}

void Sprite::setFrame(std::string atlasName, std::string frameName) {
    atlas = std::move(atlasName);
    frame = std::move(frameName);
}

const AtlasFrame* Sprite::resolve(const Atlas*& atlasOut) const {
    // A failed lookup is cached too, so a wrong name is not searched for again until a name or the
    // generation changes.
    if (cachedGeneration_ != Atlases::generation() || cachedAtlasName_ != atlas ||
        cachedFrameName_ != frame) {
        cachedAtlasName_ = atlas;
        cachedFrameName_ = frame;
        cachedGeneration_ = Atlases::generation();
        cachedAtlas_ = atlas.empty() ? nullptr : Atlases::get(atlas);
        cachedFrame_ = cachedAtlas_ && !frame.empty() ? cachedAtlas_->frame(frame) : nullptr;
        if (cachedAtlas_ && !frame.empty() && !cachedFrame_) reportMissingFrame(atlas, frame);
    }
    atlasOut = cachedAtlas_;
    return cachedFrame_;
}

bool Sprite::isDrawn() const {
    if (!isActiveAndEnabled() || !object().inScene()) return false;
    const Atlas* a = nullptr;
    return resolve(a) != nullptr;
}

bool Sprite::makeItem(DrawItem& item, WorldRect& bounds, Vec2 drawOffset) const {
    const Atlas* a = nullptr;
    const AtlasFrame* f = resolve(a);
    if (!f) return false;
    const SceneObject& o = object();
    Vec3 scale = o.lossyScale();
    float w = f->rect.w / a->pixelsPerUnit * std::fabs(scale.x);
    float h = f->rect.h / a->pixelsPerUnit * std::fabs(scale.y);
    bool mirrorX = scale.x < 0, mirrorY = scale.y < 0;
    // Offset from the pivot to the frame's centre, mirrored with the scale.
    Vec2 toCenter{(0.5f - f->pivot.x) * w, (0.5f - f->pivot.y) * h};
    // 32 pixels at 16 a unit and scale -2 give w = 4. With pivot.x at 0.25 the centre lies 1 to
    // the right of the pivot, and mirroring puts it 1 to the left.
    if (mirrorX) toCenter.x = -toCenter.x;
    if (mirrorY) toCenter.y = -toCenter.y;
    float rot = o.rotation();
    Vec2 center = o.position2() + drawOffset + toCenter.rotated(rot);

    item.space = DrawSpace::World;
    item.layer = sortingLayer;
    item.order = sortingOrder;
    item.texture = a->texture;
    item.src = f->rect;
    item.center = center;
    item.size = {w, h};
    item.rotation = rot;
    // Two mirrorings cancel out. flipX alone turns the picture in place, since toCenter follows
    // only the scale.
    item.flipX = flipX != mirrorX;
    item.flipY = flipY != mirrorY;
    item.tint = color;

    // Bounds of the (possibly rotated) rectangle.
    Vec2 half{w * 0.5f, h * 0.5f};
    // At 90 degrees a half size of 2 by 1 becomes about 1 by 2.
    if (rot != 0) {
        float r = rot * kDegToRad, c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        half = {half.x * c + half.y * s, half.x * s + half.y * c};
    }
    bounds = {center - half, center + half};
    return true;
}

}  // namespace eng
