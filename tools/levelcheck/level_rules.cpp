/*
 * Checks a built map against the game's own rules and returns one text line per fault. The
 * constructor collects the known clip and animator names. check pairs map objects with the scene
 * objects built from them, then runs the rules for bosses, clips, animators and paths on each
 * pair. Files named as levels go on to the whole-map rules for hero, camera area, goal and pits.
 * Rules append to one shared list and do not stop at a first fault. Map rows count downwards in
 * pixels and the scene counts upwards in units, so the pit rule converts between them.
 */
#include "tools/levelcheck/level_rules.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "engine/animator/animator.h"
#include "engine/content/tile_collision.h"
#include "engine/physics/collider.h"
#include "engine/tween/path_mover.h"
#include "game/camera/CameraBoundConfig.h"
#include "game/level/CheckPoint.h"
#include "game/player/PlayerMovement.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

// The boss fights end a level without a goal. Read through the field registry: the boss
// headers and the tile headers here cannot be included together.
constexpr const char* kBossClasses[] = {"EnemyBoss", "Boss"};
// The on-screen stick covers the lower-left corner of the view, and at the start the camera
// holds the view's corner on its area's: a hero nearer than this to the area's left edge starts
// behind the stick on a wide screen, or on any phone with a cutout on that side.
constexpr float kStartClearOfStick = 6.5f;
constexpr const char* kFireBossObjectName = "EnemyBoss";

// Gives file names without folder or extension, so the same stem in two subfolders counts once. A
// missing folder leaves the iterator at its end and gives an empty set.
std::set<std::string> stems(const fs::path& folder, const std::string& ext) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ext)
            out.insert(it->path().stem().string());
    return out;
}

// The choice is by whole folder: a root that has the folder gets no names from the fallback, even
// if its folder is empty.
fs::path pick(const fs::path& root, const fs::path& fallback, const char* sub) {
    std::error_code ec;
    return fs::is_directory(root / sub, ec) ? root / sub : fallback / sub;
}

std::string describe(const eng::TiledMap& map, const eng::TiledObject& o) {
    return map.file + ": object " + std::to_string(o.id) + " '" +
           (o.name.empty() ? o.className : o.name) + "'";
}

// The isA test makes the static_cast valid and lets derived classes through. A parent's components
// come before its children's.
template <class C>
void collect(eng::SceneObject& o, std::vector<C*>& out) {
    for (auto& c : o.components())
        if (c->componentClass().isA(C::staticClass())) out.push_back(static_cast<C*>(c.get()));
    for (auto& child : o.children()) collect(*child, out);
}

template <class C>
std::vector<C*> allOf(eng::SceneObject* o) {
    std::vector<C*> out;
    if (o) collect(*o, out);
    return out;
}

// Compares names up the base chain, so a class derived from the named one also matches. This needs
// no header of the class.
bool hasClassNamed(eng::SceneObject& o, const std::string& name) {
    for (auto& c : o.components())
        for (const eng::ComponentClass* k = &c->componentClass(); k; k = k->base())
            if (k->name() == name) return true;
    for (auto& child : o.children())
        if (hasClassNamed(*child, name)) return true;
    return false;
}

void eachComponent(eng::SceneObject& o, const std::function<void(eng::Component&)>& fn) {
    for (auto& c : o.components()) fn(*c);
    for (auto& child : o.children()) eachComponent(*child, fn);
}

// Borrows from the map and the built scene, so both must outlive it.
struct Placed {
    const eng::TiledObject* source;
    eng::SceneObject* object;
};

// Keeps the map's order of layers and objects, which decides who counts as the first hero. An
// object with no entry in byId is left out of the list.
std::vector<Placed> placed(const eng::TiledMap& map, const eng::MapBuilder::Checked& built) {
    std::vector<Placed> out;
    for (const auto& layer : map.layers)
        for (const auto& o : layer.objects)
            if (auto it = built.byId.find(o.id); it != built.byId.end())
                out.push_back({&o, it->second});
    return out;
}

// The world box of a box collider, rotation ignored.
struct Box {
    eng::Vec2 min, max;
    bool contains(eng::Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A box at (10, 3) with offset (0, -1) and size (4, 2) has its centre at (10, 2) and spans x 8 to
// 12, y 1 to 3.
Box worldBox(const eng::SceneObject& o, const eng::BoxCollision& box) {
    eng::Vec3 at = o.position();
    eng::Vec2 centre{at.x + box.offset.x, at.y + box.offset.y};
    return {centre - box.size * 0.5f, centre + box.size * 0.5f};
}

// Solid cells of every colliding tile layer and of every Solid rectangle, row by row.
std::vector<bool> solidGrid(const eng::TiledMap& map) {
    std::vector<bool> solid(static_cast<size_t>(map.width) * map.height, false);
    for (const auto& layer : map.layers) {
        // A layer of another size is skipped because its cell indexes would not match the map's.
        if (layer.kind == eng::LayerKind::Tiles &&
            !layer.properties.getString("collision").empty() && layer.width == map.width &&
            layer.height == map.height) {
            auto cells = eng::solidCells(map, layer);
            for (size_t i = 0; i < cells.size() && i < solid.size(); ++i)
                if (cells[i]) solid[i] = true;
        }
        for (const auto& o : layer.objects) {
            if (o.className != "Solid" || o.shape != eng::ObjectShape::Rectangle || o.rotation != 0)
                continue;
            // Both edges are cut down to whole cells and clamped to the map. With 16 px tiles, x
            // 24 and width 24 give 1.5 and 3, so columns 1 and 2; the end is exclusive.
            int x0 = std::max(0, static_cast<int>(o.pixel.x / map.tilewidth));
            int x1 = std::min(map.width, static_cast<int>((o.pixel.x + o.width) / map.tilewidth));
            int y0 = std::max(0, static_cast<int>(o.pixel.y / map.tileheight));
            int y1 =
                std::min(map.height, static_cast<int>((o.pixel.y + o.height) / map.tileheight));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) solid[static_cast<size_t>(y) * map.width + x] = true;
        }
    }
    return solid;
}

// Finds each column's lowest solid row, takes the commonest as the floor, and treats runs of
// columns that do not reach it as pits. Each column of a pit must lie over a death zone.
void pitRule(const eng::TiledMap& map, const std::vector<Placed>& objects,
             std::vector<std::string>& faults) {
    std::vector<bool> solid = solidGrid(map);
    // -1 marks a column with no solid cell. It is less than any real row, so such a column counts
    // as a pit below.
    std::vector<int> lowest(map.width, -1);
    for (int x = 0; x < map.width; ++x)
        for (int y = map.height - 1; y >= 0 && lowest[x] < 0; --y)
            if (solid[static_cast<size_t>(y) * map.width + x]) lowest[x] = y;
    std::map<int, int> votes;
    for (int row : lowest)
        if (row >= 0) ++votes[row];
    if (votes.empty()) return;  // no ground at all: nothing to fall through
    // If 40 columns end at row 18 and 12 at row 15, the floor is 18. On a tie the first maximum
    // wins, which is the smaller row, higher up the map.
    int floorRow = std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) {
                       return a.second < b.second;
                   })->first;

    // Death zones, as pixel spans across the map, that reach down to the floor row.
    std::vector<std::pair<float, float>> zones;
    for (const Placed& p : objects)
        for (CheckPoint* cp : allOf<CheckPoint>(p.object))
            if (cp->m_Type == CHECK_POINT_TYPE_DIE)
                if (auto* box = cp->get<eng::BoxCollision>()) {
                    Box b = worldBox(cp->object(), *box);
                    // Rows count down from the top, world y up from the bottom: with 20 rows of 16
                    // px and floor row 18, the floor's top is 32 px up, then turned into units. A
                    // zone whose lower edge is above that does not count.
                    float floorTop = (map.height - floorRow) * map.tileheight / eng::kPixelsPerUnit;
                    if (b.min.y <= floorTop)
                        zones.push_back(
                            {b.min.x * eng::kPixelsPerUnit, b.max.x * eng::kPixelsPerUnit});
                }
    // Only the column's centre must be inside: with 16 px tiles, column 5 is tested at 88 px, so a
    // zone may stop up to half a tile short of the pit's edge.
    auto covered = [&](int column) {
        float centre = (column + 0.5f) * map.tilewidth;
        for (auto [a, b] : zones)
            if (centre >= a && centre <= b) return true;
        return false;
    };
    for (int x = 0; x < map.width;) {
        if (lowest[x] >= floorRow) {
            ++x;
            continue;
        }
        int end = x;
        while (end + 1 < map.width && lowest[end + 1] < floorRow) ++end;
        bool open = false;
        // One uncovered column is enough, and the whole run is reported as a single fault.
        for (int c = x; c <= end; ++c) open = open || !covered(c);
        if (open)
            faults.push_back(map.file + ": map: pit at columns " + std::to_string(x) + "-" +
                             std::to_string(end) + " (x " + std::to_string(x * map.tilewidth) +
                             "-" + std::to_string((end + 1) * map.tilewidth) +
                             " px): no death zone (CheckPoint, m_Type CHECK_POINT_TYPE_DIE) "
                             "below it");
        x = end + 1;
    }
}

// A boss the fight cannot be won against: no health to take (the fire boss falls only at
// exactly 0 in the game's rules, and the jumping boss would lie dead with the level running),
// a collider the hero's shots do not count (its object has no parent), or a fire boss whose
// idle state cannot find it (it finds the boss by the name "EnemyBoss").
void bossHealthRule(const std::string& where, const char* cls, int heath,
                    std::vector<std::string>& faults) {
    if (heath <= 0)
        faults.push_back(where + ": " + cls + ".heath: " + std::to_string(heath) +
                         ": a boss must start with health above 0, or it can never be beaten");
}

void bossColliderRule(const std::string& where, const char* cls, eng::SceneObject& boss,
                      std::vector<std::string>& faults) {
    for (eng::Collider* c : allOf<eng::Collider>(&boss))
        if (!c->isTrigger && !c->object().parent())
            faults.push_back(where + ": " + cls + ": collider on '" + c->object().name() +
                             "' has no parent object: the hero's shots cannot hurt the boss");
}

// Reads a field through the registry as JSON, so the class itself need not be known here. A
// missing or non-numeric field gives the fallback.
int intField(eng::Component& c, const std::string& name, int fallback) {
    int value = fallback;
    c.componentClass().forEachField([&](const eng::FieldInfo& f) {
        if (f.name != name) return;
        nlohmann::json v = f.write(c);
        if (v.is_number()) value = v.get<int>();
    });
    return value;
}

void bossRules(const std::string& where, eng::SceneObject* placedObject,
               std::vector<std::string>& faults) {
    eachComponent(*placedObject, [&](eng::Component& c) {
        const std::string& cls = c.componentClass().name();
        // Exact class names only, whereas the goal rule in check also accepts classes derived from
        // these.
        if (std::find(std::begin(kBossClasses), std::end(kBossClasses), cls) ==
            std::end(kBossClasses))
            return;
        // The fallback of 1 lets a boss without a heath field pass.
        bossHealthRule(where, cls.c_str(), intField(c, "heath", 1), faults);
        bossColliderRule(where, cls.c_str(), c.object(), faults);
        if (cls == "EnemyBoss" && c.object().name() != kFireBossObjectName)
            faults.push_back(where + ": EnemyBoss: named '" + c.object().name() +
                             "', not 'EnemyBoss': its idle state cannot find it and it stands "
                             "still");
    });
}

}  // namespace

LevelRules::LevelRules(const fs::path& contentRoot, const fs::path& fallback) {
    fs::path sound = pick(contentRoot, fallback, "sound");
    // One set serves three extensions: a clip is known by its stem, whichever kind of file it has.
    for (const char* ext : {".sfx", ".wav", ".txt"})
        for (const std::string& s : stems(sound, ext)) clips_.insert(s);
    graphs_ = stems(pick(contentRoot, fallback, "animators"), ".json");
}

// The whole name must match: GameManager_1_12.tmj is a level, GameManager_1_2_old.tmj is not.
bool LevelRules::isLevelFile(const fs::path& file) {
    static const std::regex level("GameManager_[0-9]+_[0-9]+\\.tmj");
    return std::regex_match(file.filename().string(), level);
}

std::vector<std::string> LevelRules::check(const fs::path& file, const eng::TiledMap& map,
                                           const eng::MapBuilder::Checked& built) const {
    std::vector<std::string> faults;
    std::vector<Placed> objects = placed(map, built);

    for (const Placed& p : objects) {
        std::string where = describe(map, *p.source);
        bossRules(where, p.object, faults);
        eachComponent(*p.object, [&](eng::Component& c) {
            const std::string& cls = c.componentClass().name();
            c.componentClass().forEachField([&](const eng::FieldInfo& f) {
                if (f.kind != eng::FieldKind::Clip) return;
                nlohmann::json v = f.write(c);
                // An empty name means no clip is set and is accepted; only a name missing from
                // clips_ is a fault.
                if (v.is_string() && !v.get<std::string>().empty() && !clips_.contains(v))
                    faults.push_back(where + ": " + cls + "." + f.name + ": unknown clip '" +
                                     v.get<std::string>() + "'");
            });
        });
        for (eng::SpriteAnimator* a : allOf<eng::SpriteAnimator>(p.object))
            if (!a->graph.empty() && !graphs_.contains(a->graph))
                faults.push_back(where + ": SpriteAnimator.graph: unknown animator '" + a->graph +
                                 "' (no animators/" + a->graph + ".json)");
        // Either a linked path or points of its own is enough.
        for (eng::PathMover* m : allOf<eng::PathMover>(p.object))
            if (!m->path && m->points().empty())
                faults.push_back(where +
                                 ": PathMover.path: no path (link a polyline object of the map)");
    }
    // Other maps need no hero, goal or floor, so the checks on their objects are all they get.
    if (!isLevelFile(file)) return faults;

    // The hero, once, inside a camera bounds area.
    std::vector<Placed> heroes;
    for (const Placed& p : objects)
        if (!allOf<PlayerMovement>(p.object).empty()) heroes.push_back(p);
    if (heroes.empty())
        faults.push_back(map.file +
                         ": map: hero: no PlayerMovement object (place the Hero template)");
    for (size_t i = 1; i < heroes.size(); ++i)
        faults.push_back(describe(map, *heroes[i].source) +
                         ": hero: a second hero (first: object " +
                         std::to_string(heroes[0].source->id) + ")");
    std::vector<Box> bounds;
    for (const Placed& p : objects)
        for (CameraBoundConfig* c : allOf<CameraBoundConfig>(p.object))
            if (eng::BoxCollision* box = c->boundsBox())
                bounds.push_back(worldBox(c->object(), *box));
    // Only the first hero is tested against the areas, at the position of its placed object.
    if (!heroes.empty()) {
        eng::Vec3 at = heroes[0].object->position();
        bool inside = std::any_of(bounds.begin(), bounds.end(), [&](const Box& b) {
            return b.contains({at.x, at.y});
        });
        // With no area on the map, any_of over an empty list is false, so this reports that case
        // too.
        if (!inside)
            faults.push_back(describe(map, *heroes[0].source) +
                             ": camera bounds: the hero starts outside every CameraBoundConfig "
                             "area");
        // An area starting at x 10 makes a hero at 15 too close (5 < 6.5), while 16.5 just passes.
        // The break keeps overlapping areas from giving a second line.
        for (const Box& b : bounds)
            if (b.contains({at.x, at.y}) && at.x - b.min.x < kStartClearOfStick) {
                std::ostringstream why;
                why << describe(map, *heroes[0].source) << ": camera bounds: the hero starts "
                    << at.x - b.min.x << " tiles from its area's left edge, behind the on-screen "
                    << "stick (at least " << kStartClearOfStick << ")";
                faults.push_back(why.str());
                break;
            }
    }

    // A way to win: a goal, or a boss to beat.
    bool goal = false;
    for (const Placed& p : objects) {
        for (CheckPoint* cp : allOf<CheckPoint>(p.object))
            goal = goal || cp->m_Type == CHECK_POINT_TYPE_COMPLETED;
        for (const char* boss : kBossClasses) goal = goal || hasClassNamed(*p.object, boss);
    }
    if (!goal)
        faults.push_back(map.file +
                         ": map: goal: no goal (CheckPoint, m_Type CHECK_POINT_TYPE_COMPLETED) "
                         "and no boss");

    pitRule(map, objects, faults);
    return faults;
}

}  // namespace tools
