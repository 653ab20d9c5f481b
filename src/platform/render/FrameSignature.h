#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include <glm/glm.hpp>

namespace platform {

// A running 64-bit digest of everything a frame would draw. Two frames with
// equal digests look the same, so the render system may leave the presented
// picture on screen instead of filling every pixel again. Values are fed
// field by field (never whole structs, whose padding is undefined).
class FrameSignature {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            mHash ^= p[i];
            mHash *= 0x100000001b3ull;
        }
    }
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Add(T value) { Bytes(&value, sizeof value); }
    void Add(const void* pointer) {
        const auto bits = reinterpret_cast<uintptr_t>(pointer);
        Add(bits);
    }
    template <class T>
    void Add(const std::shared_ptr<T>& pointer) {
        Add(static_cast<const void*>(pointer.get()));
    }
    template <int N>
    void Add(const glm::vec<N, float, glm::defaultp>& v) {
        Bytes(&v[0], sizeof(float) * N);
    }
    template <int C, int R>
    void Add(const glm::mat<C, R, float, glm::defaultp>& m) {
        for (int c = 0; c < C; ++c)
            Add(m[c]);
    }
    template <class T>
    void Add(std::span<const T> values) {
        Add(values.size());
        for (const T& v : values)
            Add(v);
    }

    uint64_t Value() const { return mHash; }

  private:
    uint64_t mHash = 0xcbf29ce484222325ull;
};

}  // namespace platform
