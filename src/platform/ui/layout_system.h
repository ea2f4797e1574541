// Runs the layout once a frame, before drawing, and only where something changed: each layout group and size
// fitter keeps a fingerprint of what it read and wrote, and runs again only when that differs. Deeper ones
// run first, so a parent sees its children's new sizes; a few rounds settle groups that size their children.
#pragma once

#include <cstdint>
#include <vector>

namespace ss {

class Component;

// Implemented by layout groups and size fitters.
class LayoutController {
 public:
  // A hash of everything the layout depends on and sets.
  virtual uint64_t LayoutFingerprint() const = 0;
  virtual void ApplyLayout() = 0;
  // Fitters size their node before its group arranges the children.
  virtual bool SizesSelf() const { return false; }

 protected:
  ~LayoutController() = default;

 private:
  friend class LayoutSystem;
  uint64_t fingerprint_ = 0;
  bool laid_out_ = false;
};

class LayoutSystem {
 public:
  static constexpr int kMaxRounds = 4;

  static LayoutSystem& Get();
  void Run();
  // How many layouts ran in the last Run.
  int last_runs() const { return last_runs_; }

  void Add(Component* controller);
  void Remove(Component* controller);

 private:
  std::vector<Component*> controllers_;
  int last_runs_ = 0;
};

// Folds values into a fingerprint.
struct Fingerprint {
  uint64_t value = 1469598103934665603ull;
  void Add(uint64_t v) { value = (value ^ v) * 1099511628211ull; }
  void Add(float v);
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
};

}  // namespace ss
