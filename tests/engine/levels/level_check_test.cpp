/*
 * Runs the content checker over small maps, templates and tilesets written into a temporary
 * content root and compares the fault lines it returns with expected text. The first test saves
 * one broken variant after another under the same map name and checks that single file; the second
 * fills a folder tree and checks it in one call. Faulty content is matched by substring in all
 * lines joined together, so those cases pin the file, the place and the wording but not the order
 * or number of faults.
 */
#include "engine/levels/level_check.h"

#include <gtest/gtest.h>

#include "level_test_root.h"

namespace {

// Ends each line with a newline, so an empty list gives "" and a single fault gives its text plus
// "\n"; the whole-text comparisons below rely on both.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// One 16x16 tile in a 16x16 picture. The image name is relative to the tileset, so t.png has to
// lie beside t.tsj.
constexpr const char* kTileset = R"({"type":"tileset","name":"t","tilewidth":16,
    "tileheight":16,"tilecount":1,"columns":1,"image":"t.png","imagewidth":16,"imageheight":16})";

// A map whose layer list and tileset entry are given.
std::string map(const std::string& layers,
                const std::string& tileset = R"({"firstgid":1,"source":"../tilesets/t.tsj"})") {
    // Both arguments are pasted in as raw JSON: `layers` is the inside of a list, `tileset` a
    // single entry. The map has 2x1 cells, so a tile layer needs two data entries, such as [1,0].
    // Tileset paths start from Prefabs/, where the maps are saved, hence the "../".
    return R"({"type":"map","orientation":"orthogonal","width":2,"height":1,"tilewidth":16,
               "tileheight":16,"tilesets":[)" +
           tileset + R"(],"layers":[)" + layers + "]}";
}

TEST(LevelCheck, FormatFaultsTiledToolsTripOver) {
    level_test::ContentRoot root;
    root.write("tilesets/t.tsj", kTileset);
    // Plain text is enough here: the clean map at the end must pass with it, so the check asks for
    // the file and not for a readable picture.
    root.write("tilesets/t.png", "not really a picture");
    // A layer without faults, so that in the tileset cases the tileset entry is the only thing
    // wrong.
    const std::string good =
        R"({"id":1,"name":"G","type":"tilelayer","width":2,"height":1,"opacity":1,
            "visible":true,"data":[1,0]})";
    struct Case {
        std::string text, expected;
    } cases[] = {
        {map(R"({"id":1,"name":"G","type":"tilelayer","width":2,"height":1,"visible":true,
                 "data":[1,0]})"),
         "layer 'G': field opacity: missing (Tiled's renderer skips the layer)"},
        {map(R"({"id":1,"name":"O","type":"objectgroup","opacity":1,"objects":[]})"),
         "layer 'O': field visible: missing"},
        {map(R"({"id":1,"name":"Grp","type":"group","opacity":1,"visible":true,"layers":[
                 {"id":2,"name":"In","type":"objectgroup","visible":true,"objects":[]}]})"),
         "layer 'Grp/In': field opacity: missing"},
        {map(good, R"({"firstgid":1,"source":"../tilesets/none.tsj"})"),
         "tilesets: field source: no file '../tilesets/none.tsj'"},
        {map(good, R"({"firstgid":1,"name":"e","tilewidth":16,"tileheight":16,"tilecount":1,
                       "columns":1,"image":"lost.png","imagewidth":16,"imageheight":16})"),
         "tilesets 'e': field image: no file 'lost.png'"},
        {map(good, R"({"firstgid":1,"name":"e","tileheight":16,"tilecount":1,"columns":1,
                       "image":"../tilesets/t.png","imagewidth":16,"imageheight":16})"),
         "tilesets 'e': field tilewidth: missing"},
    };
    // The expected text is prefixed with "assets/" because messages name files from the content
    // root's own folder, which ContentRoot calls `assets`.
    for (const Case& c : cases) {
        root.write("Prefabs/m.tmj", c.text);
        auto faults = eng::LevelCheck::file(root.path() / "Prefabs/m.tmj");
        EXPECT_NE(joined(faults).find("assets/Prefabs/m.tmj: " + c.expected), std::string::npos)
            << c.expected << "\n got: " << joined(faults);
    }
    // The control case: the same layer with the default tileset gives no fault at all, so the
    // faults above come from the altered parts.
    root.write("Prefabs/m.tmj", map(good));
    EXPECT_EQ(joined(eng::LevelCheck::file(root.path() / "Prefabs/m.tmj")), "");
}

TEST(LevelCheck, FolderReportsEveryFaultOfMapsAndTemplates) {
    level_test::ContentRoot root;
    root.write("templates/Thing.tj", R"({"type":"template","object":{"name":"Thing",
        "type":"BoxCollision","width":16,"height":16,"rotation":0,"visible":true,
        "properties":[{"name":"isTrigger","type":"string","value":"often"}]}})");
    // One map with four separate faults: the missing x.png, the unknown class of A, the bad
    // isTrigger that B takes over from its template, and B's own nofield. Finding all four shows
    // that the check goes on after a fault.
    root.write("Prefabs/a.tmj", map(R"({"id":1,"name":"O","type":"objectgroup","opacity":1,
        "visible":true,"objects":[
          {"id":1,"name":"A","type":"Nothing","x":0,"y":0,"point":true},
          {"id":2,"name":"B","template":"../templates/Thing.tj","x":0,"y":0,
           "properties":[{"name":"nofield","type":"int","value":1}]}]})",
                                    R"({"firstgid":1,"name":"e","tilewidth":16,"tileheight":16,
        "tilecount":0,"columns":0,"image":"x.png","imagewidth":16,"imageheight":16})"));
    // A tileset alone and a template too deep to walk are checked too, not passed over.
    root.write("tilesets/huge.tsj", R"({"type":"tileset","name":"t","tilewidth":16,
        "tileheight":16,"tilecount":16777216,"columns":4096,"image":"x.png"})");
    // 100000 nested lists could exhaust the stack of a recursive walk; the expected answer is a
    // fault at the depth limit of 64.
    root.write("templates/Deep.tj", R"({"type":"template","object":)" + std::string(100000, '[') +
                                        std::string(100000, ']') + "}");
    root.write("notes.txt", "not content");
    int files = 0;
    std::string faults = joined(eng::LevelCheck::folder(root.path(), &files));
    // Thing.tj, a.tmj, huge.tsj and Deep.tj; notes.txt is passed over inside a folder and not
    // counted.
    EXPECT_EQ(files, 4);
    // The bad isTrigger is expected twice: under the map as object 2, which uses the template, and
    // under the template itself as object 0, since its object carries no id.
    for (const char* expected :
         {"assets/tilesets/huge.tsj: tileset 't': field tilecount: 16777216 is outside 0..65536",
          "assets/templates/Deep.tj: nested deeper than 64",
          "assets/Prefabs/a.tmj: tilesets 'e': field image: no file 'x.png'",
          "assets/Prefabs/a.tmj: object 1 'A': unknown class 'Nothing'",
          "assets/Prefabs/a.tmj: object 2 'B': BoxCollision.isTrigger: expected a bool",
          "assets/Prefabs/a.tmj: object 2 'B': property nofield: no component has this field",
          "assets/templates/Thing.tj: object 0 'Thing': BoxCollision.isTrigger: expected a bool"})
        EXPECT_NE(faults.find(expected), std::string::npos) << expected << "\n got: " << faults;
    // A file named on its own that the checker cannot read as content says so.
    EXPECT_EQ(joined(eng::LevelCheck::folder(root.path() / "notes.txt", &files)),
              "assets/notes.txt: not a map (.tmj), template (.tj) or tileset (.tsj)\n");
}

}  // namespace
