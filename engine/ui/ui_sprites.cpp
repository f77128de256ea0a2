/*
 * Resolves names to sprite frames, textures and paths for the interface. A caller may install its
 * own frame or texture lookup, which then answers in place of the atlases or the texture store,
 * with no fallback to them when it finds nothing.
 */
#include "engine/ui/ui_sprites.h"

#include <set>

#include "engine/core/asset_root.h"
#include "engine/core/log.h"
#include "engine/render/atlas.h"
#include "engine/render/texture_store.h"

namespace eng {
namespace {

UiSprites::FrameLookup& frameOverride() {
    // A local static returned by reference, so the setter assigns the same object that frame()
    // tests.
    static UiSprites::FrameLookup fn;
    return fn;
}

UiSprites::TextureLookup& textureOverride() {
    static UiSprites::TextureLookup fn;
    return fn;
}

std::optional<UiSpriteFrame> atlasFrame(const std::string& atlas, const std::string& frame) {
    const Atlas* a = Atlases::get(atlas);  // a missing atlas is logged by the store
    if (!a) return std::nullopt;
    if (const AtlasFrame* f = a->frame(frame)) return UiSpriteFrame{a->texture, f->rect};
    // An image asks again whenever it is drawn, so a missing frame is logged once per atlas and
    // frame name instead of on every draw.
    static std::set<std::string> reported;
    if (reported.insert(atlas + "/" + frame).second)
        log("interface image: atlas '" + atlas + "' has no frame '" + frame + "'");
    return std::nullopt;
}

}  // namespace

std::optional<UiSpriteFrame> UiSprites::frame(const std::string& atlas, const std::string& frame) {
    if (frameOverride()) return frameOverride()(atlas, frame);
    return atlasFrame(atlas, frame);
}

int UiSprites::texture(const std::string& path) {
    if (textureOverride()) return textureOverride()(path);
    return TextureStore::get().load(path);
}

std::string UiSprites::assetPath(const std::string& relative) {
    // The eng:: prefix is needed: without it the name would find this member function and call
    // itself without end.
    return eng::assetPath(relative);
}

void UiSprites::setFrameLookup(FrameLookup fn) {
    frameOverride() = std::move(fn);
}
void UiSprites::setTextureLookup(TextureLookup fn) {
    textureOverride() = std::move(fn);
}

}  // namespace eng
