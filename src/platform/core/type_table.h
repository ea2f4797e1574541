#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace ss {

// What was learnt of each type, kept by the address of its type_info, which stands for that type alone:
// comparing type_infos of different types compares their names. A place an address; a type whose place
// another holds takes the next free one, so that two types asked about by turns are not told again and again
// (where the linker puts their type_info decides which share a place). Only a table full of other types
// gives the place to the type asked for.
template <class Value, size_t kPlaces>
class TypeTable {
 public:
  // What is kept for `type`, or else what `tell()` says of it, kept from then on.
  template <class Tell>
  const Value& Find(const std::type_info& type, Tell&& tell) {
    const size_t home = (reinterpret_cast<uintptr_t>(&type) >> 4) % kPlaces;
    size_t at = home;
    for (size_t probe = 0; probe < kPlaces; ++probe, at = (at + 1) % kPlaces) {
      if (places_[at].type == &type) return places_[at].value;
      if (!places_[at].type) break;
    }
    if (places_[at].type) at = home;
    ++told_;
    places_[at] = {&type, tell()};
    return places_[at].value;
  }

  // How many times a type was told, for tests.
  size_t told() const { return told_; }

 private:
  struct Place {
    const std::type_info* type = nullptr;
    Value value{};
  };
  std::array<Place, kPlaces> places_{};
  size_t told_ = 0;
};

}  // namespace ss
