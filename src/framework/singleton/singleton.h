// The base of the few single objects that are not components: made on first use, kept for the run.
#pragma once

namespace ss {

template <typename T>
class Singleton {
 public:
  // The one T. Making it is locked; a constructor that throws leaves none made, and the next call tries again
  // (both are what the language promises for a local static).
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

}  // namespace ss
