/*
 * Interprets the text form of a sprite, one command per line, and builds its list of frames. run
 * splits the text into lines and directive takes them one at a time; commands that need a pixel
 * grid let grid() consume the lines that follow. Commands either add a frame, store a named part,
 * or change the newest frame, so their order matters. An include runs a second Parser and merges
 * its frames and parts. Errors go to the Diagnostics and parsing continues with the next command.
 */
#include "tools/artc/sprite_source.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "tools/artc/draw.h"

namespace artc {
namespace {

// Includes may nest, but a cycle or a runaway chain is a content error, not a crash.
constexpr int kMaxIncludeDepth = 8;

// A line of blanks becomes empty and so ends a grid, and the '\r' of Windows line ends does not
// count as a pixel.
std::string trimLineEnd(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

class Parser {
  public:
    Parser(const std::string& file, const Palette& palette, Diagnostics& diag, int depth)
        : file_(file), palette_(palette), diag_(diag), depth_(depth) {}

    // All lines are collected first because grid() has to look ahead. Call it once per Parser:
    // sprite_ is moved out at the end, while parts_ stays behind for include() to collect.
    SpriteSource run(const std::string& text) {
        sprite_.name = std::filesystem::path(file_).stem().string();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines_.push_back(trimLineEnd(line));
        while (next_ < lines_.size()) directive();
        return std::move(sprite_);
    }

  private:
    // directive() has already moved next_ on, so the index of the next line equals the 1-based
    // number of the current one: after lines_[0] is taken, next_ is 1.
    int lineNo() const { return static_cast<int>(next_); }  // of the line just taken
    void error(const std::string& message) { diag_.error(file_, lineNo(), message); }

    // A grid block: every line up to the first blank one (or the end) is a row of pixels.
    std::optional<Image> grid() {
        // Each row keeps its own line number, since lineNo() will point at the last row by the
        // time the rows are checked.
        std::vector<std::pair<int, std::string>> rows;
        // Only a blank line ends the block: a row starting with '#' is pixels here, not a comment.
        while (next_ < lines_.size() && !lines_[next_].empty()) {
            rows.emplace_back(static_cast<int>(next_ + 1), lines_[next_]);
            ++next_;
        }
        if (rows.empty()) {
            error("a grid must follow on the next line");
            return std::nullopt;
        }
        // The first row sets the width for all the others.
        const int width = static_cast<int>(rows[0].second.size());
        Image img(width, static_cast<int>(rows.size()));
        // Checking goes on after a bad row or pixel, so one run reports them all; the grid as a
        // whole is then dropped.
        bool good = true;
        for (size_t y = 0; y < rows.size(); ++y) {
            const auto& [rowLine, row] = rows[y];
            if (static_cast<int>(row.size()) != width) {
                diag_.error(file_, rowLine,
                            "row is " + std::to_string(row.size()) +
                                " wide, the grid's first row " + std::to_string(width));
                good = false;
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const char c = row[static_cast<size_t>(x)];
                if (!palette_.has(c)) {
                    diag_.error(file_, rowLine,
                                std::string("'") + c + "' (column " + std::to_string(x + 1) +
                                    ") is not a palette colour");
                    good = false;
                    continue;
                }
                img.at(x, static_cast<int>(y)) = palette_.colour(c);
            }
        }
        if (!good) return std::nullopt;
        return img;
    }

    // Leaves out unchanged when it fails.
    bool colour(const std::string& word, Rgba& out) {
        if (word.size() != 1 || !palette_.has(word[0])) {
            error("'" + word + "' is not a palette colour");
            return false;
        }
        out = palette_.colour(word[0]);
        return true;
    }

    // The pointer leads into the frames vector and may dangle after the next addFrame.
    Image* current() {
        if (sprite_.frames.empty()) {
            error("a drawing command needs a frame first (frame or canvas)");
            return nullptr;
        }
        return &sprite_.frames.back();
    }

    // Keeps frames and frameTypes the same length. The new type is empty, and callers that know
    // one set it right after.
    void addFrame(Image img) {
        sprite_.frames.push_back(std::move(img));
        sprite_.frameTypes.emplace_back();
    }

    // Applies "ab cd" colour pairs (a becomes b, ...) to an image.
    bool recolourPairs(Image& img, std::istringstream& words) {
        std::string pair;
        std::vector<std::pair<Rgba, Rgba>> pairs;
        // Reads to the end of the line, so recolor has to be the last operation: in "recolor ab
        // flipx" the word "flipx" is taken for a pair and refused.
        while (words >> pair) {
            Rgba from, to;
            if (pair.size() != 2 || !colour(pair.substr(0, 1), from) ||
                !colour(pair.substr(1, 1), to)) {
                error("recolour pairs are two palette characters, got '" + pair + "'");
                return false;
            }
            pairs.emplace_back(from, to);
        }
        if (pairs.empty()) {
            error("recolour needs at least one pair");
            return false;
        }
        // Reached only when every pair is valid, so a bad one leaves the image untouched.
        recolour(img, pairs);
        return true;
    }

    // Indices count from 0 over all frames so far, included ones too. On any error no frame is
    // added, which moves the indices of later frames down.
    void copyFrame(int index, std::istringstream& words) {
        if (index < 0 || index >= static_cast<int>(sprite_.frames.size())) {
            error("frame " + std::to_string(index) + " does not exist yet");
            return;
        }
        Image img = sprite_.frames[static_cast<size_t>(index)];
        const std::string type = sprite_.frameTypes[static_cast<size_t>(index)];
        std::string op;
        // Operations apply from left to right: "flipx shift 2 0" mirrors and then moves right,
        // while "shift 2 0 flipx" ends up moved left.
        while (words >> op) {
            if (op == "flipx")
                img = flippedX(img);
            else if (op == "flipy")
                img = flippedY(img);
            else if (op == "rot90")
                img = rotated(img, 1);
            else if (op == "rot180")
                img = rotated(img, 2);
            else if (op == "rot270")
                img = rotated(img, 3);
            else if (op == "shift") {
                int dx = 0, dy = 0;
                if (!(words >> dx >> dy)) return error("shift needs dx dy");
                img = shifted(img, dx, dy);
            } else if (op == "recolor") {
                if (!recolourPairs(img, words)) return;
            } else {
                return error("unknown frame operation '" + op + "'");
            }
        }
        addFrame(std::move(img));
        // addFrame has just appended an empty type, so the copied one has to be set after it.
        sprite_.frameTypes.back() = type;
    }

    // Only frames, their types and parts are taken over; the included file's pivot is not.
    void include(std::istringstream& words) {
        std::string rel;
        words >> rel;
        if (rel.empty()) return error("include needs a file name");
        // The first file has depth 0 and each include adds 1, so a file at depth 8 may not include
        // another. This is what ends a file that includes itself.
        if (depth_ >= kMaxIncludeDepth) return error("includes nest too deep (a cycle?)");
        // The name is relative to the folder of the including file, not to the working directory.
        const auto path = (std::filesystem::path(file_).parent_path() / rel).string();
        auto text = readTextFile(path, diag_);
        // readTextFile has already reported the failure.
        if (!text) return;
        Parser innerParser(path, palette_, diag_, depth_ + 1);
        SpriteSource inner = innerParser.run(*text);
        // Its parts come along, so a file of parts alone is a shared library of grids; a part
        // of this file's own keeps its name.
        parts_.insert(innerParser.parts_.begin(), innerParser.parts_.end());
        // What follows the file name is a list of colour pairs applied to every included frame;
        // the parts keep their own colours.
        std::string rest;
        std::getline(words, rest);
        for (size_t i = 0; i < inner.frames.size(); ++i) {
            Image img = inner.frames[i];
            // Reading uses up a stream, so each frame needs a fresh one over the same pairs.
            std::istringstream pairs(rest);
            if (rest.find_first_not_of(' ') != std::string::npos && !recolourPairs(img, pairs))
                return;
            addFrame(std::move(img));
            sprite_.frameTypes.back() = inner.frameTypes[i];
        }
    }

    void directive() {
        // Moving next_ on before anything else guarantees progress and lets grid() start at the
        // line below the command.
        const std::string line = lines_[next_++];
        if (line.empty() || line[0] == '#') return;
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd == "frame") {
            int index = 0;
            // A number after "frame" copies that earlier frame; otherwise the rows below it are
            // the pixels.
            if (words >> index) return copyFrame(index, words);
            if (auto img = grid()) addFrame(std::move(*img));
        } else if (cmd == "canvas") {
            int w = 0, h = 0;
            // Image does not check its size itself, so zero and negative values are stopped here.
            if (!(words >> w >> h) || w <= 0 || h <= 0)
                return error("canvas needs a width and height");
            addFrame(Image(w, h));
        } else if (cmd == "paste") {
            int x = 0, y = 0;
            if (!(words >> x >> y)) return error("paste needs x y");
            // Asked before grid() so that a missing frame is reported at the paste line. The grid
            // is read even then, or its rows would be run as commands.
            Image* img = current();
            auto src = grid();
            if (img && src) paste(*img, *src, x, y);
        } else if (cmd == "part") {
            std::string name;
            if (!(words >> name)) return error("part needs a name");
            // A later part with the same name replaces the earlier one, including one that came
            // from an include.
            if (auto img = grid()) parts_[name] = std::move(*img);
        } else if (cmd == "stamp") {
            std::string name, op;
            int x = 0, y = 0;
            if (!(words >> name >> x >> y)) return error("stamp needs a part name, x and y");
            auto it = parts_.find(name);
            if (it == parts_.end()) return error("no part named '" + name + "'");
            // A copy, so that the options of one stamp do not show in the next.
            Image part = it->second;
            // A recoloured stamp gives one grid a drop shadow or a second tint.
            while (words >> op) {
                if (op == "flipx")
                    part = flippedX(part);
                else if (op == "flipy")
                    part = flippedY(part);
                else if (op == "rot90")
                    part = rotated(part, 1);
                else if (op == "rot180")
                    part = rotated(part, 2);
                else if (op == "rot270")
                    part = rotated(part, 3);
                else if (op == "recolor") {
                    if (!recolourPairs(part, words)) return;
                } else
                    return error("unknown stamp option '" + op + "'");
            }
            if (Image* img = current()) paste(*img, part, x, y);
        } else if (cmd == "pivot") {
            float px = 0, py = 0;
            if (!(words >> px >> py)) return error("pivot needs x y fractions");
            // Applies to the whole sprite, not to a frame; the last pivot line wins.
            sprite_.pivot = std::array<float, 2>{px, py};
        } else if (cmd == "type") {
            std::string type;
            words >> type;
            // Without a word after it, this clears the frame's type.
            if (current()) sprite_.frameTypes.back() = type;
        } else if (cmd == "include") {
            include(words);
        } else {
            drawCommand(cmd, words);
        }
    }

    // Each command reads its numbers and colour words first, then asks for the frame.
    void drawCommand(const std::string& cmd, std::istringstream& words) {
        std::string c1, c2;
        Rgba a, b;
        if (cmd == "rect") {
            int x, y, w, h;
            if (!(words >> x >> y >> w >> h >> c1)) return error("rect needs x y w h colour");
            // The order of the test matters: colours are looked up only when there is a frame, so
            // one mistake gives one message, and a is set before it is used.
            if (Image* img = current(); img && colour(c1, a)) fillRect(*img, x, y, w, h, a);
        } else if (cmd == "disc") {
            float cx, cy, r;
            if (!(words >> cx >> cy >> r >> c1)) return error("disc needs cx cy r colour");
            if (Image* img = current(); img && colour(c1, a)) fillDisc(*img, cx, cy, r, a);
        } else if (cmd == "oval") {
            float cx, cy, rx, ry;
            if (!(words >> cx >> cy >> rx >> ry >> c1))
                return error("oval needs cx cy rx ry colour");
            if (Image* img = current(); img && colour(c1, a)) fillOval(*img, cx, cy, rx, ry, a);
        } else if (cmd == "line") {
            int x0, y0, x1, y1;
            if (!(words >> x0 >> y0 >> x1 >> y1 >> c1))
                return error("line needs x0 y0 x1 y1 colour");
            if (Image* img = current(); img && colour(c1, a)) drawLine(*img, x0, y0, x1, y1, a);
        } else if (cmd == "bands") {
            int y0, y1;
            if (!(words >> y0 >> y1)) return error("bands needs y0 y1 colours...");
            std::vector<Rgba> colours;
            while (words >> c1) {
                // One unknown colour cancels the command before anything is drawn.
                if (!colour(c1, a)) return;
                colours.push_back(a);
            }
            if (Image* img = current()) fillBands(*img, y0, y1, colours);
        } else if (cmd == "hills") {
            int base, amp, period;
            float phase = 0;
            if (!(words >> base >> amp >> period >> c1))
                return error("hills needs base amp period colour [phase]");
            // Optional: at the end of the line the read leaves the variable alone, so phase stays
            // 0.
            words >> phase;
            Image* img = current();
            if (!img || !colour(c1, a)) return;
            // On a canvas 64 wide a period of 16 passes, while 24 leaves a rest of 16 and is
            // refused. Testing for zero first keeps the modulo from dividing by it.
            if (period <= 0 || img->w % period != 0)
                return error("hills period must divide the canvas width so the layer wraps");
            fillHills(*img, base, amp, period, phase, a);
        } else if (cmd == "outline") {
            if (!(words >> c1)) return error("outline needs a colour");
            if (Image* img = current(); img && colour(c1, a)) outline(*img, a);
        } else if (cmd == "edge") {
            int dx, dy;
            if (!(words >> c1 >> c2 >> dx >> dy)) return error("edge needs from to dx dy");
            if (Image* img = current(); img && colour(c1, a) && colour(c2, b))
                edge(*img, a, b, dx, dy);
        } else if (cmd == "speckle") {
            int permille;
            unsigned seed = 1;
            if (!(words >> c1 >> c2 >> permille))
                return error("speckle needs from to permille [seed]");
            // Optional like the phase of hills; the default seed is 1.
            words >> seed;
            if (Image* img = current(); img && colour(c1, a) && colour(c2, b))
                speckle(*img, a, b, permille, seed);
        } else if (cmd == "mirrorx") {
            if (Image* img = current()) mirrorX(*img);
        } else if (cmd == "recolor") {
            if (Image* img = current()) recolourPairs(*img, words);
        } else {
            error("unknown command '" + cmd + "'");
        }
    }

    // Used in error messages and as the starting point for the paths of includes.
    std::string file_;
    // Palette and Diagnostics are borrowed and must outlive the Parser; included files share the
    // same two.
    const Palette& palette_;
    Diagnostics& diag_;
    int depth_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    SpriteSource sprite_;
    std::map<std::string, Image> parts_;  // reusable grids of this file, not frames themselves
};

}  // namespace

// Always returns a sprite, even after errors, holding the frames that could be built; only diag
// tells whether it is complete.
SpriteSource parseSprite(const std::string& text, const std::string& file, const Palette& palette,
                         Diagnostics& diag) {
    return Parser(file, palette, diag, 0).run(text);
}

SpriteSource loadSprite(const std::string& path, const Palette& palette, Diagnostics& diag) {
    auto text = readTextFile(path, diag);
    // An unreadable file gives a sprite without a name or frames, with the error already in diag.
    if (!text) return SpriteSource{};
    return parseSprite(*text, path, palette, diag);
}

}  // namespace artc
