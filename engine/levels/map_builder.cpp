/*
 * Turns a parsed Tiled map into a detached tree of scene objects. The tree is built in passes:
 * objects are created and placed layer by layer, then their custom properties become component
 * fields, then the physics values are checked. The same passes serve a normal build, which ends at
 * the first fault, and a check, which collects faults and goes on. The load functions parse a map,
 * build it, hand it to the level reloader if there is one and adopt the tree into the runtime.
 * Templates become prototypes through the same creation and property steps and are cached beside
 * the recipes.
 */
#include "engine/levels/map_builder.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/content/tile_collision.h"
#include "engine/core/content_file.h"
#include "engine/core/content_folders.h"
#include "engine/core/engine_context.h"
#include "engine/core/path_shape.h"
#include "engine/levels/level_reloader.h"
#include "engine/levels/recipe.h"
#include "engine/levels/tile_sprites.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_limits.h"

namespace eng {
namespace {

// State of the current engine context; the pointer stays null until contentResources() or
// setContentRoot() fills it.
struct ContentRoot {
    std::unique_ptr<Resources> resources;
};
// Returns the owning pointer by reference so that callers can both test it and replace what it
// holds.
std::unique_ptr<Resources>& contentRoot() {
    return EngineContext::current().state<ContentRoot>().resources;
}

// Names applyProperties() must skip: makeObject() reads `recipe`, placeObject() reads `tag`,
// `layer` and `active`, and an object's name comes from the Tiled object, not from a property.
bool reserved(const std::string& name) {
    return name == "recipe" || name == "tag" || name == "layer" || name == "active" ||
           name == "name";
}

// Converts a Tiled property to the JSON form that applyFields() takes, so map properties and
// recipe fields go through the same field readers.
nlohmann::json propertyValue(const Property& p) {
    switch (p.type) {
        case PropertyType::Int:
            return p.integer;
        // A whole float (Tiled writes 2.0 for a float property set to 2) also fills int and
        // enum fields; float fields take integers as they are.
        case PropertyType::Float:
            // 2.0 becomes the integer 2 while 2.5 stays a float. The 1e9 bound keeps the cast
            // within the integer's range and also turns away infinity, which equals its own floor.
            if (std::floor(p.number) == p.number && std::fabs(p.number) < 1e9)
                return static_cast<std::int64_t>(p.number);
            return p.number;
        case PropertyType::Bool:
            // A bool property keeps its value in `integer`, as placeObject() also assumes for
            // `active`.
            return p.integer != 0;
        case PropertyType::Color:
            // A colour property without text still yields a full colour string, with all channels
            // zero.
            return p.text.empty() ? "#00000000" : p.text;
        case PropertyType::Object:
            // The wrapper tells an object reference from a plain integer; the number is a Tiled
            // object id, the key of MapContext::byId.
            return nlohmann::json{{"id", p.integer}};
        case PropertyType::Class:
            return p.members;
        default:
            return p.text;
    }
}

// Answers the lookups made while the fields of one map are read. buildMap() fills `byId` as it
// creates objects, so an id resolves only once its object exists. The pointers are borrowed from
// the tree being built.
class MapContext : public FieldContext {
  public:
    const TiledMap* map = nullptr;
    std::map<int, SceneObject*> byId;
    SceneObject* objectById(int id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    // A recipe by name, or a template: a .tj file relative to the map ("../templates/X.tj"),
    // or a name with a template assets/templates/<name>.tj and no recipe of its own.
    SceneObject* prototype(const std::string& name) const override;
};

// An object whose fields are still to be set. `source` points into the TiledMap and `object` into
// the tree, so both must stay in place until buildMap() has finished its last pass.
struct Deferred {
    SceneObject* object;
    // Null when no component matches the object's class, as with markers and Solid objects.
    Component* main;
    const TiledObject* source;
    std::string where;
};

// Gives the prefix of error messages, with the class standing in for a missing name: object 7 of
// class Solid without a name in a.tmj reads "a.tmj: object 7 'Solid'".
std::string describe(const TiledMap& map, const TiledObject& o) {
    return map.file + ": object " + std::to_string(o.id) + " '" +
           (o.name.empty() ? o.className : o.name) + "'";
}

Result<std::unique_ptr<SceneObject>> fail(const std::string& msg) {
    return Result<std::unique_ptr<SceneObject>>::failure(msg);
}

// Creates the object tree for one placed object (fields come later).
std::string makeObject(const TiledMap& map, const TiledObject& t, std::unique_ptr<SceneObject>& out,
                       Component*& main) {
    std::string where = describe(map, t);
    main = nullptr;
    // Solid is handled before recipes and component classes are looked up, so neither can take
    // over that name.
    if (t.className == "Solid") {
        out = std::make_unique<SceneObject>(t.name.empty() ? "Solid" : t.name);
        std::string layerName = t.properties.getString("layer", "Ground");
        int layer = Layers::index(layerName);
        if (layer < 0) return where + ": property layer: unknown physics layer '" + layerName + "'";
        out->setLayer(layer);
        if (t.shape == ObjectShape::Polygon) {
            auto* poly = out->add<PolygonCollision>();
            // The points stay relative to the anchor, because placeObject() puts a polygon's
            // object at that anchor.
            poly->points = t.worldPoints();
        } else {
            out->add<BoxCollision>()->size = t.worldSize();
        }
        return {};
    }
    if (t.className.empty()) {
        out = std::make_unique<SceneObject>(t.name.empty() ? "Marker" : t.name);
        if (t.shape == ObjectShape::Polyline || t.shape == ObjectShape::Polygon) {
            auto* path = out->add<PathShape>();
            // Path points are stored in world coordinates, unlike collider points: an anchor at
            // (10, 5) and a point (2, 0) give (12, 5).
            for (Vec2 p : t.worldPoints()) path->points.push_back(t.world + p);
            path->closed = t.shape == ObjectShape::Polygon;
        }
        if (t.shape == ObjectShape::Tile) addTileObjectSprite(map, t, *out);
        return {};
    }
    const Property* named = t.properties.find("recipe");
    // A `recipe` property takes precedence over the class name. It must name an existing recipe,
    // whereas a class without a recipe may still be a component class.
    std::string recipe = named ? named->text : t.className;
    if (named && !Recipes::exists(recipe))
        return where + ": property recipe: no recipe '" + recipe + "'";
    if (Recipes::exists(recipe)) {
        std::string err;
        SceneObject* proto = Recipes::prototype(recipe, &err);
        if (!proto) return where + ": " + err;
        // Works on a copy, since the cached prototype is shared by each later object of this
        // recipe and the map's properties are about to change this one.
        out = proto->clone();
    } else {
        const ComponentClass* k = ComponentClass::find(t.className);
        if (!k) return where + ": unknown class '" + t.className + "'";
        auto c = k->create();
        if (!c) return where + ": class '" + t.className + "' cannot be placed";
        out = std::make_unique<SceneObject>(t.className);
        out->addComponent(std::move(c));
    }
    // The main component is the first one of the object's class or of a class derived from it. If
    // the class is only a recipe name, `main` stays null and property lookup falls back to
    // component order.
    if (const ComponentClass* k = ComponentClass::find(t.className))
        for (auto& c : out->components())
            if (c->componentClass().isA(*k)) {
                main = c.get();
                break;
            }
    // A name given in the map replaces the one from the recipe.
    if (!t.name.empty()) out->setName(t.name);
    return {};
}

}  // namespace

// Created on first use with the editable content folder, unless setContentRoot() has already
// chosen another root.
Resources& MapBuilder::contentResources() {
    if (!contentRoot()) contentRoot() = std::make_unique<Resources>(contentFolders().editable);
    return *contentRoot();
}

// Replacing the root destroys the previous Resources, so a reference from contentResources() must
// not be held across this call. The recipe cache is cleared too, because its prototypes were read
// under the old root.
void MapBuilder::setContentRoot(const std::filesystem::path& root) {
    contentRoot() = std::make_unique<Resources>(root);
    Recipes::clear();
}

namespace {

// Where build errors go: the first one ends the build, or (checking) every one is kept and
// the object it concerns is left out.
struct Faults {
    // Null selects stopping at the first fault; otherwise the list belongs to the caller and must
    // outlive this object.
    std::vector<std::string>* all = nullptr;
    // Filled only when `all` is null.
    std::string first;
    // True when the build must stop.
    bool add(std::string message) {
        if (all) {
            all->push_back(std::move(message));
            return false;
        }
        first = std::move(message);
        return true;
    }
};

// Places one object: position, rotation, box size, reserved properties. Fields come later.
std::string placeObject(const TiledObject& t, SceneObject& obj, const std::string& where) {
    // Box-like shapes are placed by their centre, the others by their anchor, which their points
    // are relative to.
    Vec2 at = (t.shape == ObjectShape::Rectangle || t.shape == ObjectShape::Tile ||
               t.shape == ObjectShape::Ellipse)
                  ? t.worldCenter()
                  : t.world;
    // Limits are checked before anything is written to the object, so a coordinate out of range is
    // reported and not applied.
    for (float v : {at.x, at.y})
        if (auto why = outsideLimit(v, -kMaxCoordinate, kMaxCoordinate); !why.empty())
            return where + ": position: " + why;
    if (auto why = outsideLimit(t.rotation, -kMaxRotation, kMaxRotation); !why.empty())
        return where + ": rotation: " + why;
    if (t.width < 0 || t.height < 0) return where + ": size: a size must not be negative";
    // A map position has no depth, so the z that came with the recipe is kept.
    obj.setLocalPosition(Vec3(at, obj.localPosition().z));
    // An unrotated map object keeps the rotation its recipe gave it.
    if (t.rotation != 0) obj.setLocalRotation(t.worldRotation());
    // A rectangle without area leaves the recipe's box size alone. Solid is left out because
    // makeObject() has already sized its box.
    if (t.className != "Solid" && t.shape == ObjectShape::Rectangle && t.width > 0 && t.height > 0)
        if (auto* box = obj.get<BoxCollision>()) box->size = t.worldSize();
    if (auto* p = t.properties.find("tag")) obj.setTag(p->text);
    // Solid took its layer, with the default, in makeObject(); other objects change layer only
    // when the property is present.
    if (auto* p = t.properties.find("layer"); p && t.className != "Solid") {
        int idx = Layers::index(p->text);
        if (idx < 0) return where + ": property layer: unknown physics layer '" + p->text + "'";
        obj.setLayer(idx);
    }
    if (auto* p = t.properties.find("active")) obj.setActive(p->integer != 0);
    // Comes after the `active` property, so an object hidden in Tiled stays inactive even with
    // `active` set to true.
    if (!t.visible) obj.setActive(false);
    return {};
}

// Sets the fields an object's custom properties name. Every fault is reported to `faults`;
// returns false when the build must stop.
bool applyProperties(const TiledObject& t, SceneObject& obj, Component* main,
                     const FieldContext& ctx, const std::string& where, Faults& faults) {
    for (const Property& p : t.properties.items) {
        if (reserved(p.name)) continue;
        std::string field;
        // `field` receives the name without its class prefix, and applyFields() needs it in that
        // form.
        Component* owner = fieldOwner(obj, p.name, main, &field);
        if (!owner) {
            // Markers and colliders carry properties other code reads from the map.
            if (t.className.empty() || t.className == "Solid") continue;
            // For "Door.speed" the message says there is no component Door; for a plain "speed" it
            // says that no component has the field.
            std::string why =
                p.name.find('.') != std::string::npos
                    ? "the object has no component " + p.name.substr(0, p.name.find('.'))
                    : "no component has this field";
            if (faults.add(where + ": property " + p.name + ": " + why)) return false;
            continue;
        }
        // Properties are applied one at a time because applyFields() returns at its first error; a
        // single batch would hide later faults from a check.
        nlohmann::json one = {{field, propertyValue(p)}};
        if (std::string e = applyFields(*owner, one, ctx, where); !e.empty())
            if (faults.add(e + " (property " + p.name + ", Tiled type " + propertyTypeName(p.type) +
                           ")"))
                return false;
    }
    return true;
}

std::string templateKey(const std::filesystem::path& file) {
    return "template:" + MapBuilder::contentResources().resourceName(file);
}

// The prototype of a template file: its object built as a map would place it (its recipe
// or class, its properties), kept with the recipes.
SceneObject* templatePrototype(const std::filesystem::path& file) {
    std::string key = templateKey(file);
    // A template is read and built once; later requests share the prototype until Recipes::clear()
    // retires it.
    if (SceneObject* kept = Recipes::kept(key)) return kept;
    Resources& res = MapBuilder::contentResources();
    auto t = readTemplate(res, res.resourceName(file));
    if (!t) {
        log(t.error());
        return nullptr;
    }
    // Stands in for the map that makeObject() expects, carrying the template's display name for
    // error messages.
    TiledMap none;
    none.file = res.displayName(file);
    std::unique_ptr<SceneObject> obj;
    Component* main = nullptr;
    if (std::string e = makeObject(none, t->object, obj, main); !e.empty()) {
        log(e);
        return nullptr;
    }
    Faults faults;
    // The plain context has no map behind it, so this template's properties cannot look up a map's
    // object ids through it.
    FieldContext ctx;
    if (!applyProperties(t->object, *obj, main, ctx, none.file, faults)) {
        log(faults.first);
        return nullptr;
    }
    // The cache takes ownership. The failures above return before this point, so a broken template
    // is not cached and is read again on the next request.
    return Recipes::keep(key, std::move(obj));
}

// Tries the name as a .tj path, then as a recipe, then as a template, so a recipe wins over a
// template of the same name.
SceneObject* MapContext::prototype(const std::string& name) const {
    Resources& res = MapBuilder::contentResources();
    if (name.size() > 3 && name.ends_with(".tj")) {
        // The map's file name is taken relative to the parent of the content root. With root
        // /g/assets and file assets/maps/a.tmj, "../templates/X.tj" leads to
        // /g/assets/templates/X.tj. Without a map file, the "x" is dropped by parent_path() and
        // the name is relative to the root itself.
        std::filesystem::path base =
            map && !map->file.empty() ? res.root().parent_path() / map->file : res.root() / "x";
        // A name that confine() rejects gives null rather than a prototype.
        auto file = res.confine(base.parent_path() / name);
        if (!file) return nullptr;
        return templatePrototype(*file);
    }
    if (Recipes::exists(name)) return Recipes::prototype(name);
    if (res.exists("templates/" + name, ".tj"))
        if (auto file = res.resolve("templates/" + name, ".tj")) return templatePrototype(*file);
    // With neither a recipe nor a usable template, this call logs the "no recipe" message and
    // returns null.
    return Recipes::prototype(name);
}

// A null `all` builds for use and fails at the first fault. Otherwise faults are collected there,
// the result is a success even when some were found, and tile sprites are left out.
Result<std::unique_ptr<SceneObject>> buildMap(const TiledMap& map, const std::string& rootName,
                                              std::vector<std::string>* all,
                                              std::map<int, SceneObject*>* ids = nullptr) {
    auto root = std::make_unique<SceneObject>(rootName);
    MapContext ctx;
    ctx.map = &map;
    std::vector<Deferred> deferred;
    Faults faults;
    faults.all = all;
    auto stop = [&] { return fail(faults.first); };

    // Counts tile layers alone; object layers do not advance it.
    int layerIndex = 0;
    for (const TiledLayer& layer : map.layers) {
        if (layer.kind == LayerKind::Tiles) {
            SceneObject* lo = root->addChild(layer.name);
            if (!all) addTileSprites(map, layer, layerIndex, *lo);
            ++layerIndex;
            std::string phys = layer.properties.getString("collision");
            if (!phys.empty()) {
                int idx = Layers::index(phys);
                // In a check, an unknown layer name leaves this tile layer without colliders and
                // the next layer follows.
                if (idx < 0) {
                    if (faults.add(map.file + ": layer '" + layer.name +
                                   "': property collision: unknown physics layer '" + phys + "'"))
                        return stop();
                    continue;
                }
                // The colliders sit on a child of their own, so the physics layer is set there and
                // not on the object that carries the tile sprites.
                SceneObject* co = lo->addChild("Collision");
                co->setLayer(idx);
                for (const WorldBox& r : collisionBoxes(map, layer)) {
                    auto* box = co->add<BoxCollision>();
                    box->size = r.size;
                    // The collider's offset is its centre, while the box is given by its minimum
                    // corner: min (2, 3) with size (4, 1) gives (4, 3.5).
                    box->offset = r.min + r.size * 0.5f;
                }
                // Planks are placed like the solid boxes but can be passed from one side.
                for (const WorldBox& r : plankBoxes(map, layer)) {
                    auto* box = co->add<BoxCollision>();
                    box->size = r.size;
                    box->offset = r.min + r.size * 0.5f;
                    box->oneWay = true;
                }
            }
            continue;
        }
        if (layer.kind != LayerKind::Objects) continue;
        SceneObject* lo = root->addChild(layer.name);
        // The objects of a hidden layer are still built below the inactive parent, so references
        // to them resolve.
        if (!layer.visible) lo->setActive(false);
        for (const TiledObject& t : layer.objects) {
            std::unique_ptr<SceneObject> obj;
            Component* main = nullptr;
            std::string where = describe(map, t);
            std::string e = makeObject(map, t, obj, main);
            // Runs only after makeObject() succeeded, since a failure there can leave `obj` null.
            if (e.empty()) e = placeObject(t, *obj, where);
            if (!e.empty()) {
                if (faults.add(e)) return stop();
                // Checking goes on: a bare stand-in keeps references to it from failing too.
                ctx.byId[t.id] = lo->addChild(t.name.empty() ? "Object" : t.name);
                continue;
            }
            // Ownership moves to the layer's object; the raw pointer stays valid for as long as
            // the tree lives.
            SceneObject* raw = lo->addChild(std::move(obj));
            ctx.byId[t.id] = raw;
            deferred.push_back({raw, main, &t, where});
        }
    }
    // Fields last: object references may point at any object of the map.
    for (const Deferred& d : deferred)
        if (!applyProperties(*d.source, *d.object, d.main, ctx, d.where, faults)) return stop();
    // Values Box2D cannot take are content faults too: refused here, not left to stop the game.
    for (const Deferred& d : deferred)
        for (const std::string& f : physicsFaults(*d.object))
            if (faults.add(d.where + ": " + f)) return stop();
    // These pointers refer into the returned tree and are good only while it exists.
    if (ids) *ids = ctx.byId;
    return Result<std::unique_ptr<SceneObject>>::success(std::move(root));
}

}  // namespace

Result<std::unique_ptr<SceneObject>> MapBuilder::build(const TiledMap& map,
                                                       const std::string& rootName) {
    return buildMap(map, rootName, nullptr);
}

// An empty list means no fault was found.
std::vector<std::string> MapBuilder::check(const TiledMap& map, Checked* built) {
    std::vector<std::string> faults;
    std::map<int, SceneObject*> ids;
    auto root = buildMap(map, "check", &faults, &ids);
    if (built && root) {
        // The tree and the id map are handed over together because the ids point into the tree;
        // without `built`, the tree is destroyed on return.
        built->root = std::move(root.value());
        built->byId = std::move(ids);
    }
    return faults;
}

// Wraps the template's object in a map with one object layer, so it passes through the same checks
// as a placed object.
std::vector<std::string> MapBuilder::checkTemplate(const std::filesystem::path& file) {
    Resources& res = contentResources();
    auto t = readTemplate(res, res.resourceName(file));
    if (!t) return {t.error()};
    TiledMap map;
    map.file = res.displayName(file);
    map.width = map.height = 1;
    map.tilewidth = map.tileheight = 16;
    TiledLayer layer;
    layer.kind = LayerKind::Objects;
    layer.name = "Template";
    layer.objects.push_back(t->object);
    map.layers.push_back(std::move(layer));
    // Must follow the insertion of the layer, or the index would not cover the template's object.
    map.indexObjects();
    return check(map);
}

namespace {
// Shared ending of both loaders. It takes the parse result as it is, so a read error is logged and
// returned here in the same way as a build error.
Result<SceneObject*> adoptBuilt(Result<TiledMap> map, const std::string& rootName,
                                SceneObject* parent, const std::filesystem::path& file) {
    if (!map) {
        log(map.error());
        return Result<SceneObject*>::failure(map.error());
    }
    // A failed build returns before adopt(), so the running scene gains no partial level.
    auto built = MapBuilder::build(map.value(), rootName);
    if (!built) {
        log(built.error());
        return Result<SceneObject*>::failure(built.error());
    }
    // Running from the source tree, a saved level reloads in the running game.
    if (auto* reloader = LevelReloader::install(runtime())) reloader->watchMap(map.value(), file);
    return Result<SceneObject*>::success(runtime().adopt(std::move(built.value()), parent));
}
}  // namespace

Result<SceneObject*> MapBuilder::loadResource(const std::string& name, SceneObject* parent) {
    // Keeps the part after the last slash: "Prefabs/GameManager_1_1" gives "GameManager_1_1".
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    std::string rootName = name.substr(name.find_last_of('/') + 1);
    auto file = contentResources().resolve(name, ".tmj");
    return adoptBuilt(readMap(contentResources(), name), rootName, parent,
                      file.value_or(std::filesystem::path()));
}

Result<SceneObject*> MapBuilder::loadFile(const std::filesystem::path& file, SceneObject* parent) {
    auto text = readContentFile(file.string());
    if (!text) {
        std::string msg = "cannot read map " + file.string();
        log(msg);
        return Result<SceneObject*>::failure(msg);
    }
    // A map given by path (a test fixture) may live outside the content folder; the files it
    // refers to must still lie inside it.
    std::filesystem::path path = std::filesystem::absolute(file);
    // The root is named after the file without its extension, so level1.tmj gives "level1".
    return adoptBuilt(parseMap(contentResources(), *text, path), file.stem().string(), parent,
                      path);
}

}  // namespace eng
