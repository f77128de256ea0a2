#pragma once
// Fetching one picture over http(s) without stalling the frame: the transfer advances a little
// every frame on the main thread (no worker threads in the game). Only http and https are
// followed, redirects included; the body is capped in size, the whole transfer in time, and a
// body is accepted only when it decodes as a picture.

#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

class RemotePicture {
  public:
    static constexpr long kMaxBytes = 4L << 20;
    static constexpr long kTimeoutSeconds = 15;

    enum class State { Running, Done, Failed };

    // Starts the transfer; a URL that is not http(s) fails at once.
    explicit RemotePicture(const std::string& url, long timeoutSeconds = kTimeoutSeconds);
    ~RemotePicture();
    RemotePicture(const RemotePicture&) = delete;
    RemotePicture& operator=(const RemotePicture&) = delete;

    // Moves the transfer on without waiting; call once a frame until it is no longer Running.
    State poll();
    State state() const { return state_; }
    const std::string& error() const { return error_; }
    // The body, once Done.
    const std::vector<unsigned char>& body() const { return body_; }

    struct Transfer;  // the library's handles; defined with the code

  private:
    std::unique_ptr<Transfer> t_;
    State state_ = State::Running;
    std::string error_;
    std::vector<unsigned char> body_;
    void fail(std::string why);
};

// The picture in `bytes` (any format SDL_image reads), or null when it is not one.
SDL_Surface* decodePicture(const std::vector<unsigned char>& bytes);
