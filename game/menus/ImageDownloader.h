#pragma once
// A picture from the web shown on this object's interface image, kept on the device so later
// starts show it without a download. The address is a setting of the content; the kept copy is
// "testTexture.jpg" in the persistent data folder.
//
// A failed, oversized or undecodable download leaves the kept copy as it was, and a new copy is
// written to a temporary file first and then renamed over the old one, so a crash never leaves
// half a picture behind.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui_image.h"

struct SDL_Surface;

class ImageDownloader : public eng::Component {
    LP_COMPONENT(ImageDownloader, eng::Component)
  public:
    static constexpr const char* kFileName = "testTexture.jpg";
    static constexpr int kJpegQuality = 90;
    static constexpr const char* kAtlas = "remote_picture";

    // The persistent data folder, ending with its separator; set at start-up. Empty: nothing
    // is kept (every start downloads again).
    static inline std::string persistentDataPath;

    LP_FIELD(std::string, url);
    LP_FIELD(int, timeoutSeconds, = 15);        // the whole transfer
    LP_FIELD(eng::Ref<eng::UiImage>, m_Image);  // empty: the image on this object

    // The kept copy's path (empty when there is no data folder).
    static std::string cachePath();

    void onStart() override;
    // Whether a picture is on screen now, and where it came from ("device" or "web").
    bool shown() const { return !source_.empty(); }
    const std::string& source() const { return source_; }
    bool finished() const { return finished_; }

  private:
    eng::Routine run();
    bool show(SDL_Surface* picture, const std::string& source);
    std::string source_;
    bool finished_ = false;
};
