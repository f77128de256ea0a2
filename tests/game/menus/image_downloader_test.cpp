#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/core.h"
#include "engine/ui/ui_image.h"
#include "game/menus/ImageDownloader.h"
#include "tests/support/fresh_engine.h"

namespace {

namespace fs = std::filesystem;

// A small picture, encoded as PNG.
std::string pngBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 160, 90));
    const fs::path tmp = fs::temp_directory_path() / "leapling_pic_test.png";
    IMG_SavePNG(s, tmp.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(tmp, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(tmp);
    return bytes;
}

// One-request-at-a-time HTTP server on 127.0.0.1 with a canned answer per path.
class TestServer {
  public:
    TestServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int hits() const { return hits_; }

  private:
    void serve() {
        const std::string png = pngBytes();
        while (!stop_) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            ++hits_;
            char buf[2048];
            const ssize_t n = recv(c, buf, sizeof buf - 1, 0);
            std::string req(buf, n > 0 ? size_t(n) : 0);
            const std::string path = req.substr(4, req.find(' ', 4) - 4);
            auto send_ = [c](const std::string& s) { send(c, s.data(), s.size(), MSG_NOSIGNAL); };
            auto ok = [&](const std::string& type, const std::string& body) {
                send_("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            };
            if (path == "/pic.png") {
                ok("image/png", png);
            } else if (path == "/text") {
                ok("text/html", "<html>not a picture</html>");
            } else if (path == "/missing") {
                send_("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            } else if (path == "/redirect") {
                send_(
                    "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\n"
                    "Content-Length: 0\r\nConnection: close\r\n\r\n");
            } else if (path == "/truncated") {
                send_("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                      std::to_string(png.size()) + "\r\nConnection: close\r\n\r\n" +
                      png.substr(0, png.size() / 3));
            } else if (path == "/huge") {
                send_(
                    "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 999999999"
                    "\r\nConnection: close\r\n\r\n");
            } else if (path == "/slow") {
                for (int i = 0; i < 30 && !stop_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                ok("image/png", png);
            }
            close(c);
        }
    }
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> hits_{0};
    std::thread thread_;
};

class ImageDownloaderTest : public FreshEngine {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("leapling_pictures_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ImageDownloader::persistentDataPath = folder.string() + "/";
    }
    void TearDown() override {
        ImageDownloader::persistentDataPath.clear();
        fs::remove_all(folder);
    }
    // One start of the game's screen with the downloader, run until it has finished.
    ImageDownloader& startWith(const std::string& url) {
        rt.reset();  // one runtime at a time
        rt = std::make_unique<eng::Runtime>();
        eng::SceneObject* o = rt->create("Picture");
        o->add<eng::UiImage>();
        ImageDownloader* d = o->add<ImageDownloader>();
        d->url = url;
        d->timeoutSeconds = 1;
        for (int i = 0; i < 600 && !d->finished(); ++i) {
            rt->frame(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(d->finished());
        return *d;
    }
    bool logged(const std::string& prefix) const {
        for (const std::string& l : eng::Log::lines())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::string kept() const {
        std::ifstream in(ImageDownloader::cachePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    std::unique_ptr<eng::Runtime> rt;
};

TEST_F(ImageDownloaderTest, TheCopyGoesInTheDataFolderUnderItsName) {
    EXPECT_EQ(ImageDownloader::cachePath(), folder.string() + "/testTexture.jpg");
    ImageDownloader::persistentDataPath.clear();
    EXPECT_EQ(ImageDownloader::cachePath(), "") << "no folder: nothing is kept";
}

TEST_F(ImageDownloaderTest, FirstStartDownloadsAndKeepsLaterStartsReadTheDevice) {
    TestServer server;
    ImageDownloader& first = startWith(server.url("/pic.png"));
    EXPECT_TRUE(logged("Downloading from the web"));
    EXPECT_EQ(first.source(), "web");
    EXPECT_EQ(first.get<eng::UiImage>()->atlas, ImageDownloader::kAtlas);
    ASSERT_TRUE(fs::exists(ImageDownloader::cachePath()));
    EXPECT_FALSE(fs::exists(ImageDownloader::cachePath() + ".part"));
    EXPECT_EQ(server.hits(), 1);

    eng::Log::clear();
    ImageDownloader& second = startWith(server.url("/pic.png"));
    EXPECT_TRUE(logged("Loading from the device"));
    EXPECT_FALSE(logged("Downloading from the web"));
    EXPECT_EQ(second.source(), "device");
    EXPECT_EQ(server.hits(), 1) << "no second download";
}

TEST_F(ImageDownloaderTest, BadAnswersKeepNothingAndLeaveTheKeptCopyAlone) {
    TestServer server;
    for (const char* path :
         {"/text", "/missing", "/redirect", "/truncated", "/huge", "/slow", "/nothing-here"}) {
        SCOPED_TRACE(path);
        // A kept copy that cannot be read makes the game try the web again.
        std::ofstream(ImageDownloader::cachePath(), std::ios::binary) << "damaged";
        eng::Log::clear();
        ImageDownloader& d = startWith(server.url(path));
        EXPECT_FALSE(d.shown());
        EXPECT_TRUE(logged("Pictures: ")) << "a clear line says why";
        EXPECT_EQ(kept(), "damaged") << "what came is not kept";
        EXPECT_FALSE(fs::exists(ImageDownloader::cachePath() + ".part"));
    }
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x.png"}) {
        fs::remove(ImageDownloader::cachePath());
        EXPECT_FALSE(startWith(url).shown()) << url;
        EXPECT_FALSE(fs::exists(ImageDownloader::cachePath()));
    }
}

}  // namespace
