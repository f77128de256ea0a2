#include "engine/levels/map_builder.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/tile_collision.h"
#include "engine/levels/blueprint.h"
#include "engine/levels/path_shape.h"
#include "engine/physics/collider.h"

#ifndef LEAPLING_SOURCE_DIR
#define LEAPLING_SOURCE_DIR ""
#endif

namespace eng {
namespace {

std::unique_ptr<Resources>& contentRoot() {
    static std::unique_ptr<Resources> r;
    return r;
}

bool reserved(const std::string& name) {
    return name == "blueprint" || name == "tag" || name == "layer" || name == "active" ||
           name == "name";
}

nlohmann::json propertyValue(const Property& p) {
    switch (p.type) {
        case PropertyType::Int: return p.integer;
        case PropertyType::Float: return p.number;
        case PropertyType::Bool: return p.integer != 0;
        case PropertyType::Color: return p.text.empty() ? "#00000000" : p.text;
        case PropertyType::Object: return nlohmann::json{{"id", p.integer}};
        case PropertyType::Class: return p.members;
        default: return p.text;
    }
}

class MapContext : public FieldContext {
public:
    std::map<int, SceneObject*> byId;
    SceneObject* objectById(int id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    SceneObject* prototype(const std::string& name) const override {
        return Blueprints::prototype(name);
    }
};

struct Deferred {
    SceneObject* object;
    Component* main;
    const TiledObject* source;
    std::string where;
};

std::string describe(const TiledMap& map, const TiledObject& o) {
    return map.file + ": object " + std::to_string(o.id) + " '" + (o.name.empty() ? o.className : o.name) + "'";
}

Result<std::unique_ptr<SceneObject>> fail(const std::string& msg) {
    return Result<std::unique_ptr<SceneObject>>::failure(msg);
}

// Creates the object tree for one placed object (fields come later).
std::string makeObject(const TiledMap& map, const TiledObject& t, std::unique_ptr<SceneObject>& out,
                       Component*& main) {
    std::string where = describe(map, t);
    main = nullptr;
    if (t.className == "Solid") {
        out = std::make_unique<SceneObject>(t.name.empty() ? "Solid" : t.name);
        std::string layerName = t.properties.getString("layer", "Ground");
        int layer = Layers::index(layerName);
        if (layer < 0) return where + ": property layer: unknown physics layer '" + layerName + "'";
        out->setLayer(layer);
        if (t.shape == ObjectShape::Polygon) {
            auto* poly = out->add<PolygonCollider>();
            poly->points = t.worldPoints();
        } else {
            out->add<BoxCollider>()->size = t.worldSize();
        }
        return {};
    }
    if (t.className.empty()) {
        out = std::make_unique<SceneObject>(t.name.empty() ? "Marker" : t.name);
        if (t.shape == ObjectShape::Polyline || t.shape == ObjectShape::Polygon) {
            auto* path = out->add<PathShape>();
            for (Vec2 p : t.worldPoints()) path->points.push_back(t.world + p);
            path->closed = t.shape == ObjectShape::Polygon;
        }
        return {};
    }
    std::string blueprint = t.properties.getString("blueprint", t.className);
    if (Blueprints::exists(blueprint)) {
        std::string err;
        SceneObject* proto = Blueprints::prototype(blueprint, &err);
        if (!proto) return where + ": " + err;
        out = proto->clone();
    } else {
        const ComponentClass* k = ComponentClass::find(t.className);
        if (!k) return where + ": unknown class '" + t.className + "'";
        auto c = k->create();
        if (!c) return where + ": class '" + t.className + "' cannot be placed";
        out = std::make_unique<SceneObject>(t.className);
        out->addComponent(std::move(c));
    }
    if (const ComponentClass* k = ComponentClass::find(t.className))
        for (auto& c : out->components())
            if (c->componentClass().isA(*k)) {
                main = c.get();
                break;
            }
    if (!t.name.empty()) out->setName(t.name);
    return {};
}

}  // namespace

Resources& MapBuilder::contentResources() {
    if (!contentRoot()) {
        std::filesystem::path src = std::filesystem::path(LEAPLING_SOURCE_DIR) / "assets";
        std::error_code ec;
        bool fromSource = !std::string(LEAPLING_SOURCE_DIR).empty() &&
                          std::filesystem::is_directory(src, ec) && !std::getenv("LEAPLING_PACKAGED");
        contentRoot() = std::make_unique<Resources>(fromSource ? src : Resources::defaultRoot());
    }
    return *contentRoot();
}

void MapBuilder::setContentRoot(const std::filesystem::path& root) {
    contentRoot() = std::make_unique<Resources>(root);
    Blueprints::clear();
}

Result<std::unique_ptr<SceneObject>> MapBuilder::build(const TiledMap& map, const std::string& rootName) {
    auto root = std::make_unique<SceneObject>(rootName);
    MapContext ctx;
    std::vector<Deferred> deferred;

    for (const TiledLayer& layer : map.layers) {
        if (layer.kind == LayerKind::Tiles) {
            SceneObject* lo = root->addChild(layer.name);
            std::string phys = layer.properties.getString("collision");
            if (!phys.empty()) {
                int idx = Layers::index(phys);
                if (idx < 0)
                    return fail(map.file + ": layer '" + layer.name +
                                "': property collision: unknown physics layer '" + phys + "'");
                SceneObject* co = lo->addChild("Collision");
                co->setLayer(idx);
                for (const WorldRect& r : collisionBoxes(map, layer)) {
                    auto* box = co->add<BoxCollider>();
                    box->size = r.size;
                    box->offset = r.min + r.size * 0.5f;
                }
            }
            continue;
        }
        if (layer.kind != LayerKind::Objects) continue;
        SceneObject* lo = root->addChild(layer.name);
        if (!layer.visible) lo->setActive(false);
        for (const TiledObject& t : layer.objects) {
            std::unique_ptr<SceneObject> obj;
            Component* main = nullptr;
            if (std::string e = makeObject(map, t, obj, main); !e.empty()) return fail(e);
            Vec2 at = (t.shape == ObjectShape::Rectangle || t.shape == ObjectShape::Tile ||
                       t.shape == ObjectShape::Ellipse)
                          ? t.worldCenter()
                          : t.world;
            obj->setLocalPosition(Vec3(at, obj->localPosition().z));
            if (t.rotation != 0) obj->setLocalRotation(t.worldRotation());
            if (t.className != "Solid" && t.shape == ObjectShape::Rectangle && t.width > 0 &&
                t.height > 0)
                if (auto* box = obj->get<BoxCollider>()) box->size = t.worldSize();
            std::string where = describe(map, t);
            if (auto* p = t.properties.find("tag")) obj->setTag(p->text);
            if (auto* p = t.properties.find("layer"); p && t.className != "Solid") {
                int idx = Layers::index(p->text);
                if (idx < 0) return fail(where + ": property layer: unknown physics layer '" + p->text + "'");
                obj->setLayer(idx);
            }
            if (auto* p = t.properties.find("active")) obj->setActive(p->integer != 0);
            if (!t.visible) obj->setActive(false);
            SceneObject* raw = lo->addChild(std::move(obj));
            ctx.byId[t.id] = raw;
            deferred.push_back({raw, main, &t, where});
        }
    }
    // Fields last: object references may point at any object of the map.
    for (const Deferred& d : deferred) {
        for (const Property& p : d.source->properties.items) {
            if (reserved(p.name)) continue;
            std::string field;
            Component* owner = fieldOwner(*d.object, p.name, d.main, &field);
            if (!owner) {
                if (d.source->className.empty() || d.source->className == "Solid") continue;
                return fail(d.where + ": property " + p.name + ": no component has this field");
            }
            nlohmann::json one = {{field, propertyValue(p)}};
            if (std::string e = applyFields(*owner, one, ctx, d.where); !e.empty()) return fail(e);
        }
    }
    return Result<std::unique_ptr<SceneObject>>::success(std::move(root));
}

namespace {
Result<SceneObject*> adoptBuilt(Result<TiledMap> map, const std::string& rootName, SceneObject* parent) {
    if (!map) {
        log(map.error());
        return Result<SceneObject*>::failure(map.error());
    }
    auto built = MapBuilder::build(map.value(), rootName);
    if (!built) {
        log(built.error());
        return Result<SceneObject*>::failure(built.error());
    }
    return Result<SceneObject*>::success(runtime().adopt(std::move(built.value()), parent));
}
}  // namespace

Result<SceneObject*> MapBuilder::loadResource(const std::string& name, SceneObject* parent) {
    std::string rootName = name.substr(name.find_last_of('/') + 1);
    return adoptBuilt(readMap(contentResources(), name), rootName, parent);
}

Result<SceneObject*> MapBuilder::loadFile(const std::filesystem::path& file, SceneObject* parent) {
    std::ifstream in(file);
    if (!in) {
        std::string msg = "cannot read map " + file.string();
        log(msg);
        return Result<SceneObject*>::failure(msg);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // A map given by path (a test fixture) may live outside the content folder; the files it
    // refers to must still lie inside it.
    return adoptBuilt(parseMap(contentResources(), ss.str(), std::filesystem::absolute(file)),
                      file.stem().string(), parent);
}

}  // namespace eng
