/*
 * Folds bytes and integers into one 64-bit state, scrambling it with Mix at each step, so the
 * order of the Add calls matters. Value mixes a copy, so adding may go on afterwards.
 */
#include "bake/hash.h"

#include <fmt/format.h>

#include <cstring>

namespace ss::bake {

namespace {

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

}  // namespace

Hasher& Hasher::Add(std::string_view bytes) {
  // Eight bytes a step: fonts and the icon set are hashed on every bake.
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    state_ = Mix(state_ ^ word) + 0x632be59bd9b4e019ull;
  }
  // Eleven bytes make one full word and a zero-padded tail of three; the count 3, shifted into the
  // top byte, tells padding from real zero bytes.
  uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  state_ = Mix(state_ ^ tail ^ (static_cast<uint64_t>(bytes.size() - i) << 56));
  length_ += bytes.size();
  state_ = Mix(state_ ^ length_);
  return *this;
}

Hasher& Hasher::Add(uint64_t value) {
  state_ = Mix(state_ ^ value) + 0x2545f4914f6cdd1dull;
  return *this;
}

uint64_t Hasher::Value() const { return Mix(state_ ^ length_); }

std::string Hasher::Hex() const { return fmt::format("{:016x}", Value()); }

uint64_t HashBytes(std::string_view bytes) { return Hasher().Add(bytes).Value(); }

}  // namespace ss::bake
