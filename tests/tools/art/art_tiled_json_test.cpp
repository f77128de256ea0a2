// The art tool's files must come out as Tiled itself saves them (the committed-file check and
// tools/tiled/tiled_form.py hold the rest): the awkward cases in one document.

#include <gtest/gtest.h>

#include "tools/artc/tiled_json.h"

using artc::tiledJson;

TEST(TiledJson, WritesWhatTiledSaves) {
    const auto doc = nlohmann::json::parse(R"({
        "type": "template", "data": [1, 2147483650], "empty": [],
        "object": {"name": "a/b", "x": 134.39999999999998, "y": -0.0, "rotation": 1e-7,
                   "text": {"text": "caf\u00e9 \ud83d\ude00\n"},
                   "polyline": [{"x": 0, "y": 0.30000000000000004}],
                   "properties": [{"name": "z", "type": "int", "value": 2},
                                  {"name": "Z", "type": "bool", "value": true}]}})");
    // Taken from Tiled 1.8's own export of the same values.
    const std::string expected =
        "{ \"data\":[1, 2147483650],\n"
        " \"empty\":[],\n"
        " \"object\":\n"
        "    {\n"
        "     \"name\":\"a\\/b\",\n"
        "     \"polyline\":[\n"
        "            {\n"
        "             \"x\":0,\n"
        "             \"y\":0.3\n"
        "            }],\n"
        "     \"properties\":[\n"
        "            {\n"
        "             \"name\":\"Z\",\n"
        "             \"type\":\"bool\",\n"
        "             \"value\":true\n"
        "            }, \n"
        "            {\n"
        "             \"name\":\"z\",\n"
        "             \"type\":\"int\",\n"
        "             \"value\":2\n"
        "            }],\n"
        "     \"rotation\":1e-07,\n"
        "     \"text\":\n"
        "        {\n"
        "         \"text\":\"caf\\u00e9 \\ud83d\\ude00\\n\"\n"
        "        },\n"
        "     \"x\":134.4,\n"
        "     \"y\":0\n"
        "    },\n"
        " \"type\":\"template\"\n"
        "}";
    EXPECT_EQ(tiledJson(doc), expected);
}
