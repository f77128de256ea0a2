// The saved-progress store opened on any bytes as its file: it reads what it can, writes or
// falls back to memory, and never crashes.

#include "engine/prefs/prefs.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (eng::Prefs::setBusyTimeout(10), true);
    (void)ready;
    auto file = fuzz::writeInput("store/prefs.db", fuzz::text(data, size));
    std::filesystem::remove(file.string() + "-journal");
    std::filesystem::remove(file.string() + "-wal");
    {
        eng::Prefs prefs(file.string());
        (void)prefs.getInt("Coins");
        (void)prefs.getFloat("Volume", 1.f);
        (void)prefs.getString("LastPlayed");
        (void)prefs.entries();
        (void)prefs.toJson();
        (void)prefs.setInt("Coins", 3);
        (void)prefs.setString("LastPlayed", "6/6/2014 10:26:47");
        (void)prefs.deleteKey("Volume");
        prefs.save();
    }
    eng::Prefs::resetNotices();
    eng::Log::clear();
    return 0;
}
