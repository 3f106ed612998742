#pragma once
// 32-bit sets: bit n stands for member n. Bit numbers are taken modulo 32,
// so bit 33 is bit 1.

#include <cstdint>

namespace kelvadin::rtl {

constexpr uint32_t BitMask(int bit) {
    return uint32_t{1} << (static_cast<uint32_t>(bit) & 31u);
}

constexpr bool BitIsSet(uint32_t set, int bit) {
    return (set & BitMask(bit)) != 0;
}
constexpr uint32_t SetBit(uint32_t set, int bit) {
    return set | BitMask(bit);
}
constexpr uint32_t ClearBit(uint32_t set, int bit) {
    return set & ~BitMask(bit);
}
constexpr uint32_t PutBit(uint32_t set, int bit, bool state) {
    return state ? SetBit(set, bit) : ClearBit(set, bit);
}

}  // namespace kelvadin::rtl
