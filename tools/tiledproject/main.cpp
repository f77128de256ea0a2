// leapling-tiledproject ASSETS [--check]
// Writes the Tiled project of the content folder from the field registry, so Tiled knows what
// the game knows:
//   ASSETS/leapling.tiled-project  the folders, the commands ("play this level", "check this
//                                  level") and every enum as a Tiled enum (drop-downs): the
//                                  code's named enums, the physics layers (flags), the clips
//   ASSETS/objecttypes.json        every placeable class (each recipe, each template's class,
//                                  Solid) with its fields, Tiled types and defaults
// Defaults are the recipe's values. Fields of the main component are named as they are; those
// of the recipe's other components as "Class.field", as content spells them.
// --check writes nothing and exits 1 when a file differs from what would be written (the
// project is stale against the code).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/map_reader.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "game/app/all_classes.h"

namespace fs = std::filesystem;
using nlohmann::json;
using ordered = nlohmann::ordered_json;

namespace {

constexpr const char* kProjectFile = "leapling.tiled-project";
constexpr const char* kObjectTypesFile = "objecttypes.json";
constexpr const char* kRegenerate = "make tiled-project";
// Fields refer to an enum by its name, so these two names link the "propertytype" written by
// property() and solidType() with the enums that project() defines. Each is a constant so that
// both sides change together.
constexpr const char* kLayersEnum = "PhysicsLayers";
constexpr const char* kClipsEnum = "SoundClip";

// Binary mode keeps the bytes as they are on disk, which --check relies on when it compares a
// whole file with the generated text. False means the file could not be opened; an empty file
// gives true and an empty string.
bool readText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Collects file names without folder or extension, searching subfolders too. The set sorts them
// and merges duplicates: "jump.wav" and "sub/jump.sfx" give one "jump". The error code keeps a
// missing folder from throwing, and the result is then simply empty. Extensions are matched with
// their dot and exact case.
std::set<std::string> stems(const fs::path& folder, const std::set<std::string>& exts) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && exts.contains(it->path().extension().string()))
            out.insert(it->path().stem().string());
    return out;
}

// "GemBehaviour::ITEM_TYPE" reads better as "GemBehaviour.ITEM_TYPE" in Tiled's lists.
std::string enumName(const std::string& code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "::") == 0) {
            out += '.';
            // Together with the loop's own step this skips both colons, so "A::B" becomes "A.B".
            ++i;
        } else {
            out += code[i];
        }
    }
    return out;
}

// Gathers what goes into the two files. The caller fills root, layerNames and clips; enums fills
// up as a side effect of property(), so objectTypes() has to run before project(). Problems are
// collected as lines of text instead of stopping at the first, so one run reports them all.
struct Project {
    fs::path root;
    std::map<std::string, std::vector<std::string>> enums;  // name -> values
    std::vector<std::string> layerNames;
    std::vector<std::string> clips;
    std::string problems;

    // One Tiled property for a field: its Tiled type, its enum and the default value.
    ordered property(const std::string& name, const eng::FieldInfo& f, const json& value) {
        // The ordered JSON type writes keys in the order they are assigned here, so moving an
        // assignment changes the output text and makes the existing files stale for --check.
        ordered p;
        p["name"] = name;
        // Flattens a default into the single string Tiled stores: a string goes in without JSON
        // quotes, null becomes empty, and an array is joined with commas, so ["A", "B"] gives "A,
        // B" and [1, 2] gives "1, 2". Other values keep their JSON spelling, such as true.
        auto text = [&](const json& v) {
            if (v.is_string()) return v.get<std::string>();
            if (v.is_null()) return std::string();
            if (v.is_array()) {
                std::string s;
                for (size_t i = 0; i < v.size(); ++i)
                    s += (i ? ", " : "") +
                         (v[i].is_string() ? v[i].get<std::string>() : v[i].dump());
                return s;
            }
            return v.dump();
        };
        // A default whose JSON type does not fit the field falls back to false or zero instead of
        // throwing, as get() would on a mismatch.
        switch (f.kind) {
            case eng::FieldKind::Bool:
                p["type"] = "bool";
                p["value"] = value.is_boolean() ? value.get<bool>() : false;
                break;
            case eng::FieldKind::Int:
                p["type"] = "int";
                p["value"] = value.is_number() ? value.get<long long>() : 0;
                break;
            case eng::FieldKind::Float:
                p["type"] = "float";
                p["value"] = value.is_number() ? value.get<double>() : 0.0;
                break;
            case eng::FieldKind::Color:
                p["type"] = "color";
                p["value"] = text(value);
                break;
            case eng::FieldKind::Object:
            case eng::FieldKind::Component:
                p["type"] = "object";
                // Zero is Tiled's value for an object property that points at nothing; ids belong
                // to one map, so a class default has no object to name.
                p["value"] = 0;
                break;
            case eng::FieldKind::Enum: {
                std::string e = enumName(f.enumName);
                // Records the enum for project() to write later. Fields that share an enum assign
                // the same key, so it is listed once. An enum used by no placeable class never
                // gets here and is left out of the project.
                enums[e] = std::vector<std::string>(f.enumValues.begin(), f.enumValues.end());
                p["propertytype"] = e;
                p["type"] = "string";
                p["value"] = text(value);
                break;
            }
            case eng::FieldKind::Layers:
                p["propertytype"] = kLayersEnum;
                p["type"] = "string";
                p["value"] = text(value);
                break;
            case eng::FieldKind::Clip:
                p["propertytype"] = kClipsEnum;
                p["type"] = "string";
                p["value"] = text(value);
                break;
            default:
                p["type"] = "string";
                p["value"] = text(value);
        }
        return p;
    }

    // The fields of every component on the prototype's root object.
    ordered objectType(const std::string& name, const eng::SceneObject& proto) {
        const eng::ComponentClass* mainClass = eng::ComponentClass::find(name);
        const eng::Component* main = nullptr;
        // The main component is the first one whose class is the named class or derives from it.
        // When the name is no component class, or no component matches, main stays null and every
        // field below gets its class prefix.
        if (mainClass)
            for (auto& c : proto.components())
                if (c->componentClass().isA(*mainClass)) {
                    main = c.get();
                    break;
                }
        ordered props = ordered::array();
        auto add = [&](const eng::Component& c, bool prefixed) {
            c.componentClass().forEachField([&](const eng::FieldInfo& f) {
                std::string shown = prefixed ? c.className() + "." + f.name : f.name;
                // The default is read from the prototype's live component, so it includes what the
                // recipe set. A field "speed" appears as "speed" on the main component and as
                // "Mover.speed" on another component of class Mover, which keeps equal field names
                // apart.
                props.push_back(property(shown, f, f.write(c)));
            });
        };
        if (main) add(*main, false);
        for (auto& c : proto.components())
            if (c.get() != main) add(*c, true);
        ordered t;
        t["color"] = "#ffa0a0a4";
        t["name"] = name;
        t["properties"] = std::move(props);
        return t;
    }

    // Solid is written by hand because it has no prototype to read fields from; its one field
    // picks a physics layer.
    ordered solidType() {
        ordered layer;
        layer["name"] = "layer";
        layer["propertytype"] = kLayersEnum;
        layer["type"] = "string";
        layer["value"] = "Ground";
        ordered t;
        t["color"] = "#ff808080";
        t["name"] = "Solid";
        t["properties"] = ordered::array({layer});
        return t;
    }

    // Each recipe, and each class a template names.
    std::set<std::string> placeable() {
        // A recipe's file name is its class name, so only the stems are needed and the recipes are
        // not opened here.
        std::set<std::string> names = stems(root / "recipes", {".json"});
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / "templates", ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->path().extension() != ".tj") continue;
            std::string text;
            if (!readText(it->path(), text)) continue;
            // Parsing with exceptions off returns a discarded value for malformed text, and such a
            // template is skipped without a report.
            json j = json::parse(text, nullptr, false);
            if (j.is_discarded()) continue;
            const json& o = j.value("object", json::object());
            std::string cls = o.value("type", std::string());
            // Tiled has used both "type" and "class" as the key for an object's class, so the
            // second is tried when the first is absent or empty.
            if (cls.empty()) cls = o.value("class", std::string());
            if (!cls.empty()) names.insert(cls);
        }
        // objectTypes() adds Solid itself; a template of that class would otherwise list it twice
        // or be reported as an unknown class.
        names.erase("Solid");
        return names;
    }

    ordered objectTypes() {
        ordered types = ordered::array();
        bool solidDone = false;
        for (const std::string& name : placeable()) {
            // The names arrive sorted, so Solid goes in just before the first one that sorts after
            // it: with "Slug" and "Spring" the order is Slug, Solid, Spring. If no name sorts
            // after it, the line behind the loop appends it.
            if (!solidDone && name > "Solid") types.push_back(solidType()), solidDone = true;
            std::unique_ptr<eng::SceneObject> bare;
            const eng::SceneObject* proto = nullptr;
            if (eng::Recipes::exists(name)) {
                std::string err;
                proto = eng::Recipes::prototype(name, &err);
                if (!proto) problems += "recipe " + name + ": " + err + "\n";
            } else if (const eng::ComponentClass* k = eng::ComponentClass::find(name)) {
                if (auto c = k->create()) {
                    // A class without a recipe gets a temporary object holding one fresh
                    // component, so its defaults are those of the code. The object lives only for
                    // this turn of the loop, long enough for objectType() to copy the values out.
                    bare = std::make_unique<eng::SceneObject>(name);
                    bare->addComponent(std::move(c));
                    proto = bare.get();
                }
            }
            if (!proto) {
                problems += "class " + name + ": neither a recipe nor a component class\n";
                continue;
            }
            types.push_back(objectType(name, *proto));
        }
        if (!solidDone) types.push_back(solidType());
        return types;
    }

    static ordered command(const char* name, const char* script) {
        ordered c;
        c["arguments"] = "%mapfile";
        c["command"] = std::string("../../tools/tiled/") + script;
        c["enabled"] = true;
        c["name"] = name;
        // The script is given the map file's path and so reads the map from disk; saving first
        // lets it see the current edits.
        c["saveBeforeExecute"] = true;
        c["shortcut"] = "";
        c["showOutput"] = true;
        c["workingDirectory"] = "%mappath";
        return c;
    }

    ordered project() {
        ordered types = ordered::array();
        // Ids are handed out in order: with three code enums they get 1 to 3 by sorted name, the
        // layers 4 and the clips 5. A new enum therefore shifts the ids after it.
        int id = 1;
        auto addEnum = [&](const std::string& name, const std::vector<std::string>& values,
                           bool flags) {
            ordered e;
            e["id"] = id++;
            e["name"] = name;
            e["storageType"] = "string";
            e["type"] = "enum";
            e["values"] = values;
            e["valuesAsFlags"] = flags;
            types.push_back(std::move(e));
        };
        for (auto& [name, values] : enums) addEnum(name, values, false);
        // Only the layers are flags, which lets one property hold several of them at once.
        addEnum(kLayersEnum, layerNames, true);
        addEnum(kClipsEnum, clips, false);
        ordered p;
        p["automappingRulesFile"] = "";
        p["commands"] = ordered::array({command("Play this level", "play-level.sh"),
                                        command("Check this level", "check-level.sh")});
        p["extensionsPath"] = "extensions";
        p["folders"] = ordered::array({"Prefabs", "templates", "tilesets"});
        p["objectTypesFile"] = kObjectTypesFile;
        p["propertyTypes"] = std::move(types);
        return p;
    }
};

// Returns 2, the status for a wrong command line, so callers can return it directly; --help
// discards it and exits with 0.
int usage(const char* why) {
    if (why) std::fprintf(stderr, "leapling-tiledproject: %s\n", why);
    std::fprintf(stderr, "usage: leapling-tiledproject ASSETS [--check]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The run's state; static, so a std::exit on the way out still closes the store.
    static eng::EngineContext context;
    game::registerAllClasses();
    fs::path root;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--help" || a == "-h")
            return usage(nullptr), 0;
        else if (a.rfind("--", 0) == 0)
            return usage(("unknown option " + a).c_str());
        else
            root = a;
    }
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return usage("ASSETS must be a folder");

    eng::Log::setEcho(false);
    eng::MapBuilder::setContentRoot(root);
    Project p;
    p.root = root;
    std::string layersText;
    // A missing layers.json is no error, and the names then come from what Layers already holds. A
    // file that is present but malformed or rejected ends the run before anything is generated.
    if (readText(root / "layers.json", layersText)) {
        std::string err;
        json j = json::parse(layersText, nullptr, false);
        if (j.is_discarded() || !eng::Layers::configure(j, &err)) {
            std::fprintf(stderr, "leapling-tiledproject: layers.json: %s\n",
                         j.is_discarded() ? "malformed JSON" : err.c_str());
            return 1;
        }
    }
    // Unnamed slots are skipped, so a name's place in the list is not its layer number.
    for (int i = 0; i < eng::Layers::kCount; ++i)
        if (const std::string& n = eng::Layers::name(i); !n.empty()) p.layerNames.push_back(n);
    for (const std::string& c : stems(root / "sound", {".sfx", ".wav", ".txt"}))
        p.clips.push_back(c);

    // This order matters: objectTypes() fills the enums that project() writes out. Swapped, the
    // project would lack every enum found in the code.
    std::string types = p.objectTypes().dump(4) + "\n";
    std::string project = p.project().dump(4) + "\n";
    // Tested before the loop below, so a run with problems leaves both existing files untouched.
    if (!p.problems.empty()) {
        std::fprintf(stderr, "%s", p.problems.c_str());
        return 1;
    }
    int stale = 0;
    for (auto& [name, text] :
         {std::pair{kProjectFile, project}, std::pair{kObjectTypesFile, types}}) {
        fs::path file = root / name;
        if (check) {
            std::string now;
            // A file that cannot be read counts as stale too. The loop goes on after a mismatch,
            // so both files are reported in one run.
            if (!readText(file, now) || now != text) {
                std::printf("%s is stale against the code: run `%s` and commit it\n",
                            file.string().c_str(), kRegenerate);
                ++stale;
            }
            continue;
        }
        std::ofstream(file, std::ios::binary) << text;
    }
    if (check && !stale) std::printf("%s and %s are up to date\n", kProjectFile, kObjectTypesFile);
    return stale ? 1 : 0;
}
