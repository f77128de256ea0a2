/*
 * Downloads a web picture into memory without blocking the caller, and decodes picture bytes into
 * a surface. The constructor checks the address and sets up a libcurl transfer, and each poll
 * moves it on until it is done or failed. Errors all pass through fail, which records the reason
 * and drops the partial body. The callback and the object share the Transfer, whose sink points at
 * body_.
 */
#include "game/menus/RemotePicture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

struct RemotePicture::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    bool tooBig = false;
    std::vector<unsigned char>* sink = nullptr;
};

namespace {

// libcurl calls this for each piece of the body, from within curl_multi_perform. Returning fewer
// bytes than were offered makes libcurl abort the transfer.
size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<RemotePicture::Transfer*>(user);
    const size_t n = size * count;
    // Checked before the piece is added, so the body never grows past kMaxBytes; a body of exactly
    // that size is accepted.
    if (t->sink->size() + n > size_t(RemotePicture::kMaxBytes)) {
        t->tooBig = true;
        return 0;  // ends the transfer with a write error
    }
    t->sink->insert(t->sink->end(), data, data + n);
    return n;
}

bool webAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

RemotePicture::RemotePicture(const std::string& url, long timeoutSeconds)
    : t_(std::make_unique<Transfer>()) {
    if (!webAddress(url)) {
        fail("not a web address: " + url);
        return;
    }
    // A static local runs the global start-up once per process and keeps its result, so after a
    // failure every later download fails here too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        fail("the download library did not start");
        return;
    }
    t_->sink = &body_;
    t_->easy = curl_easy_init();
    t_->multi = curl_multi_init();
    if (!t_->easy || !t_->multi) {
        fail("the download library did not start");
        return;
    }
    CURL* e = t_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Only the web: a redirect to file:// or any other scheme is refused.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);  // 404 and the like are failures
    curl_easy_setopt(e, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 5L);
    // This limit acts on the size a server announces; receive counts the bytes themselves, which
    // covers a body sent without a length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE, kMaxBytes);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t_.get());
    curl_multi_add_handle(t_->multi, e);
}

RemotePicture::~RemotePicture() {
    if (!t_) return;
    // libcurl wants the easy handle taken out of the multi handle before either is cleaned up. The
    // null checks cover a constructor that returned early.
    if (t_->multi && t_->easy) curl_multi_remove_handle(t_->multi, t_->easy);
    if (t_->easy) curl_easy_cleanup(t_->easy);
    if (t_->multi) curl_multi_cleanup(t_->multi);
}

void RemotePicture::fail(std::string why) {
    state_ = State::Failed;
    error_ = std::move(why);
    body_.clear();
}

RemotePicture::State RemotePicture::poll() {
    // Once done or failed the answer stays the same and libcurl is not called again, so a refused
    // address, which has no handles, can be polled too.
    if (state_ != State::Running) return state_;
    int running = 0;
    if (curl_multi_perform(t_->multi, &running) != CURLM_OK) {
        fail("the download failed");
        return state_;
    }
    if (running > 0) return state_;
    int left = 0;
    CURLcode result = CURLE_OK;
    // The transfer's own result arrives as a message, apart from the return value of
    // curl_multi_perform, which reports only on the multi handle.
    while (CURLMsg* m = curl_multi_info_read(t_->multi, &left))
        if (m->msg == CURLMSG_DONE) result = m->data.result;
    // The size flag is tested first because a stop from receive comes back as a plain write error,
    // which would hide the real reason.
    if (t_->tooBig || result == CURLE_FILESIZE_EXCEEDED)
        fail("the picture is larger than " + std::to_string(kMaxBytes) + " bytes");
    else if (result != CURLE_OK)
        fail(curl_easy_strerror(result));
    else
        state_ = State::Done;
    return state_;
}

// Returns a new surface that the caller owns, or null when the bytes are empty or not a readable
// picture. The stream reads the vector's memory in place and is closed by the load call, whether
// or not it succeeds.
SDL_Surface* decodePicture(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    return IMG_Load_RW(rw, /*freesrc=*/1);
}
