#pragma once
// Tiled global tile ids: the top four bits of a stored gid are flip flags, the rest names a
// tile across all tilesets of a map (0 = no tile).

#include <cstdint>

namespace eng {

constexpr std::uint32_t kGidFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kGidFlipVertical = 0x40000000u;
constexpr std::uint32_t kGidFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kGidRotateHex120 = 0x10000000u;
constexpr std::uint32_t kGidFlagMask =
    kGidFlipHorizontal | kGidFlipVertical | kGidFlipDiagonal | kGidRotateHex120;

struct TileRef {
    std::uint32_t gid = 0;  // flags removed
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool flipDiagonal = false;  // swap x and y before the other flips (90-degree rotations)
    bool rotateHex120 = false;

    bool empty() const { return gid == 0; }
    constexpr bool operator==(const TileRef&) const = default;
};

constexpr TileRef decodeGid(std::uint32_t stored) {
    return {stored & ~kGidFlagMask, (stored & kGidFlipHorizontal) != 0,
            (stored & kGidFlipVertical) != 0, (stored & kGidFlipDiagonal) != 0,
            (stored & kGidRotateHex120) != 0};
}

}  // namespace eng
