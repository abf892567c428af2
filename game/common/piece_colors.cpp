/*
 * Maps a block type to its tint: colour types index a table by their enum value, three others have
 * a fixed colour, and the rest come out white.
 */
#include "game/common/piece_colors.h"

#include <array>

namespace glintfall {

gf::Color PieceColor(BlockType type) {
    // Taken from the main gradient of the Game/Block pictures.
    static constexpr std::array<uint32_t, kColorCount> kBlockColors{
        0xd8432f, 0xe07b2e, 0xe6bb35, 0x4fa85a, 0x35a4b4, 0x3f68c8, 0x8b58c8, 0xf2ede4,
        0xc23b2e, 0xd97a2c, 0xe0b043, 0x6f9c3c, 0x2f8f86, 0x3f6fae, 0x8a4f9e, 0xe0a0a8,
        0xe43149, 0xf1902f, 0xf5d138, 0x2ab875, 0x40c7d8, 0x3966e2, 0xa258e3, 0xf173b2,
    };
    // The enum value is the index, so the colour types must keep the table's order and start at 0.
    if (IsColorType(type)) {
        return gf::Color::Hex(kBlockColors[static_cast<std::size_t>(type)]);
    }
    switch (type) {
        case BlockType::Ball: return gf::Color::Hex(0x9aa6b4);
        case BlockType::Stone: return gf::Color::Hex(0x8a8178);
        case BlockType::Collectable: return gf::Color::Hex(0xa4511f);
        default: return gf::Color::White();
    }
}

}  // namespace glintfall
