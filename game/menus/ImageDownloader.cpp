/*
 * Shows a picture on an interface image, from the kept copy if it can be decoded and from the web
 * otherwise. One routine, started in onStart, goes through reading, downloading, keeping and
 * showing in turn, yielding a frame between polls of the transfer. Every way out of it sets
 * finished_, while source_ is filled only once a picture is on screen, so the two together tell
 * success from failure.
 */
#include "game/menus/ImageDownloader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/atlas.h"
#include "engine/render/texture_store.h"
#include "game/menus/RemotePicture.h"

namespace {

// A file that cannot be opened gives an empty vector, which decodePicture turns into a null
// surface.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the picture as JPEG next to the kept copy, then puts it in its place in one step.
bool keep(SDL_Surface* picture, const std::string& path) {
    // The temporary file sits in the same folder as the kept copy, so the rename stays within one
    // file system and can replace the old copy in one step.
    const std::string part = path + ".part";
    if (IMG_SaveJPG(picture, part.c_str(), ImageDownloader::kJpegQuality) != 0) {
        std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) std::remove(part.c_str());
    return !ec;
}

}  // namespace

std::string ImageDownloader::cachePath() {
    // The folder already ends with its separator, so the name follows it directly.
    return persistentDataPath.empty() ? std::string() : persistentDataPath + kFileName;
}

void ImageDownloader::onStart() {
    // An image set in the content wins; otherwise the one on this object is used.
    if (!m_Image) m_Image = get<eng::UiImage>();
    startRoutine(run());
}

// Takes ownership of the surface on every path: it goes to the texture store, or is freed here
// when there is no image to show it on. Callers must not touch it afterwards.
bool ImageDownloader::show(SDL_Surface* picture, const std::string& source) {
    eng::UiImage* image = m_Image.get();
    if (!picture || !image) {
        if (picture) SDL_FreeSurface(picture);
        return false;
    }
    // The size is read before the store takes the surface, since the frame below still needs it.
    const int w = picture->w, h = picture->h;
    auto atlas = std::make_unique<eng::Atlas>();
    atlas->name = kAtlas;
    atlas->texture = eng::TextureStore::get().add(kAtlas, picture);  // takes the surface
    // The whole picture, placed by its centre.
    atlas->frames["picture/0"] = eng::AtlasFrame{{0, 0, w, h}, {0.5f, 0.5f}};
    eng::Atlases::put(std::move(atlas));
    image->atlas = kAtlas;
    image->frame = "picture/0";
    image->color = eng::Color::white();
    source_ = source;
    return true;
}

eng::Routine ImageDownloader::run() {
    const std::string path = cachePath();
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        eng::log("Loading from the device");
        // A kept file that fails to decode falls through to the download instead of ending the
        // routine.
        if (show(decodePicture(readFile(path)), "device")) {
            finished_ = true;
            co_return;
        }
        eng::log("Pictures: the kept picture cannot be read; downloading it again");
    }
    if (url.empty()) {
        finished_ = true;
        co_return;
    }
    eng::log("Downloading from the web");
    // The transfer advances only inside poll, so this loop both drives the download and waits for
    // it, one step per frame.
    RemotePicture download(url, timeoutSeconds);
    while (download.poll() == RemotePicture::State::Running) co_await eng::nextFrame();
    if (download.state() == RemotePicture::State::Failed) {
        eng::log("Pictures: the download failed: " + download.error());
        finished_ = true;
        co_return;
    }
    SDL_Surface* picture = decodePicture(download.body());
    if (!picture) {
        eng::log("Pictures: what came from " + url + " is not a picture; nothing kept");
        finished_ = true;
        co_return;
    }
    // Keeping must come before showing, because show gives the surface away. A failed write is
    // only logged and the picture still appears.
    if (!path.empty() && !keep(picture, path))
        eng::log("Pictures: the picture cannot be kept in " + path);
    show(picture, "web");
    finished_ = true;
}
