#include "game/app/game_boot.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/animator/animator_system.h"
#include "engine/content/map_reader.h"
#include "engine/core/content_file.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/levels/map_builder.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/physics_debug_view.h"
#include "engine/render/render_system.h"
#include "engine/scenes/scene_file.h"
#include "game/ads/AdsService.h"
#include "game/ads/HouseVideoService.h"
#include "game/app/all_classes.h"
#include "game/app/app_folders.h"
#include "game/enemies/Entity.h"
#include "game/level/LevelManager.h"
#include "game/menus/ImageDownloader.h"
#include "game/sound/SoundEngine.h"

namespace game {

namespace {

void loadLayers() {
    auto text = eng::MapBuilder::contentResources().readText("layers", ".json");
    if (!text) {
        eng::Log::write("Layers: " + text.error());
        return;
    }
    std::string error;
    nlohmann::json j = nlohmann::json::parse(text.value(), nullptr, false);
    if (j.is_discarded()) error = "malformed JSON";
    if (!error.empty() || !eng::Layers::configure(j, &error))
        eng::Log::write("Layers: layers.json: " + error + " (the file is not used)");
}

// The store in the per-user data folder; empty when there is no usable one.
std::string defaultPrefsPath() {
    std::string dir = dataFolder();
    return dir.empty() ? std::string() : dir + "prefs.db";
}

// A fixture map has no camera of its own: one that sees every object.
void lookAtEverything(eng::Runtime& r) {
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    r.forEachObject([&](eng::SceneObject& o) {
        eng::Vec2 p = o.position2();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    });
    eng::SceneObject* cam = r.create("Main Camera");
    auto* c = cam->add<eng::OrthoCamera>();
    if (lo.x > hi.x) return;
    cam->setPosition((lo + hi) * 0.5f);
    float aspect = c->aspect() > 0 ? c->aspect() : 16.f / 9.f;
    c->size = std::max((hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / aspect) + 2.f;
}

// Collider bounds for the debug view: solid in green, trigger areas in yellow.
std::vector<eng::DebugShape> colliderOutlines() {
    std::vector<eng::DebugShape> out;
    if (!eng::Runtime::exists()) return out;
    for (eng::Collider* c : eng::Runtime::current().findComponents<eng::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        auto b = c->bounds();
        eng::DebugShape shape = eng::DebugShape::box(b.center(), b.size());
        if (c->isTrigger) shape.color = {1.f, 0.9f, 0.2f, 1.f};
        out.push_back(std::move(shape));
    }
    return out;
}

}  // namespace

void openPreferences(const std::string& prefsPath) {
    std::string prefs = prefsPath.empty() ? defaultPrefsPath() : prefsPath;
    if (prefs.empty()) {
        eng::log(std::string("Prefs: no usable data folder (") + SDL_GetError() +
                 "); progress is kept in memory and lost when the game closes");
        eng::Prefs::raiseNotice(eng::Prefs::Notice::NotKept);
        eng::Prefs::openInMemory();
    } else if (prefs == ":memory:") {
        eng::Prefs::openInMemory();
    } else {
        eng::Prefs::open(prefs);
        // Kept pictures live beside the store (the folder path ends with its separator).
        const std::filesystem::path folder = std::filesystem::path(prefs).parent_path();
        ImageDownloader::persistentDataPath = folder.empty() ? "" : (folder / "").string();
    }
}

void bootGame(eng::Runtime& rt, const BootOptions& options) {
    registerAllClasses();
    loadLayers();
    openPreferences(options.prefsPath);
    SoundEngine::loadSwitches();  // as the player left them last time
    eng::Random::seed(options.seed);
    eng::PhysicsWorld::get();
    eng::SpriteAnimatorSystem::ensure();
    eng::RenderSystem::ensure();
    eng::PhysicsDebugView::setShapeSource(colliderOutlines);
    // The enemies' sensor rays join the collider view.
    eng::RenderSystem::ensure().addProvider([](eng::DrawList& list) {
        if (eng::PhysicsDebugView::enabled()) Entity::drawEverySensor(list);
    });
    // Bodies step at 50 Hz while frames come faster: draw each body's pictures where the body
    // is between its last two steps, so motion does not judder.
    eng::RenderSystem::ensure().drawOffset = [](const eng::SceneObject& o) {
        const eng::PhysicsBody* body = o.getInParent<eng::PhysicsBody>();
        return body ? body->drawOffset() : eng::Vec2{};
    };
    rt.setSceneLoader(
        [](eng::Runtime& r, const std::string& name) { return eng::SceneFiles::load(r, name); });
    // The one sound service of the run, made before the first scene whichever scene that is
    // (the game opens on the main menu, the simulator anywhere) and kept across scene changes.
    SoundEngine::createFromContent();
    // No advertising library on this build: rewarded videos are the game's own house video.
    AdsService::setService(std::make_unique<HouseVideoService>());
}

std::string checkMapFile(const std::string& path) {
    auto text = eng::readContentFile(path);
    if (!text) return "cannot read map " + path;
    auto map =
        eng::parseMap(eng::MapBuilder::contentResources(), *text, std::filesystem::absolute(path));
    if (!map) return map.error();
    auto tree = eng::MapBuilder::build(map.value(), "check");
    if (!tree) return tree.error();
    return {};
}

void registerMapFileScene(eng::Runtime& rt, const std::string& mapFile) {
    rt.registerScene(kFileScene, [mapFile](eng::Runtime& r) {
        eng::MapBuilder::loadFile(mapFile, nullptr);
        if (!eng::OrthoCamera::main()) lookAtEverything(r);
    });
    // The play scene as usual, with the map file as the chosen level's content: the level
    // manager is built with no level, so it builds nothing, and the map goes where the level
    // would have gone; then the chosen number is back, for the rules that read it (unlocking).
    rt.registerScene(kPlayScene, [mapFile](eng::Runtime& r) {
        const int chosen = LevelManager::m_level;
        LevelManager::m_level = 0;
        eng::SceneFiles::build(r, kPlayScene);
        LevelManager::m_level = chosen;
        LevelManager* manager = r.findComponent<LevelManager>();
        eng::MapBuilder::loadFile(mapFile, manager ? &manager->object() : nullptr);
        if (!eng::OrthoCamera::main()) lookAtEverything(r);
    });
}

void chooseLevel(int level) {
    LevelManager::m_level = level;
}

}  // namespace game
