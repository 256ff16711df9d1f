#pragma once
// Internal to the physics layer: which pairs of layers (0..31) interact; all of them by default.

#include <cstdint>

namespace engine::physics {

class LayerMatrix {
  public:
    LayerMatrix() {
        for (uint32_t& row : rows_)
            row = 0xFFFFFFFFu;
    }
    [[nodiscard]] bool Collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
    void Set(int a, int b, bool collide) {
        const uint32_t bitB = 1u << (b & 31), bitA = 1u << (a & 31);
        if (collide) {
            rows_[a & 31] |= bitB;
            rows_[b & 31] |= bitA;
        } else {
            rows_[a & 31] &= ~bitB;
            rows_[b & 31] &= ~bitA;
        }
    }

  private:
    uint32_t rows_[32];
};

} // namespace engine::physics
