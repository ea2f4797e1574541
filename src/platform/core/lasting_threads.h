// Threads of ours that outlive the call that started them, and so may still be at work as the program ends:
// a font's readying, the glyph helpers. The program's end tears its objects down in the reverse order of
// their making, and such a thread at work through it reaches into what is gone already (the text
// renderer's shaping tables, which its library frees at exit).
//
// So each kind keeps a StopAtEnd, made (a function-local static) once what its threads use exists and
// before its first thread starts: the end tears it down before any of that, and it stops and joins them.
// What the threads use that a library makes at its first use is made first, on the thread that starts
// them, so that it is made before the StopAtEnd (and torn down after it), and never by two threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace ss {

class StopAtEnd {
 public:
  // `stop` tells the kind's threads to stop and joins them; run once, as the object is torn down.
  explicit StopAtEnd(std::function<void()> stop) : stop_(std::move(stop)) {}
  ~StopAtEnd() { stop_(); }
  StopAtEnd(const StopAtEnd&) = delete;
  StopAtEnd& operator=(const StopAtEnd&) = delete;

 private:
  std::function<void()> stop_;
};

// A thread of such a kind, counted from its start until its work returns.
std::thread StartLastingThread(std::function<void()> work);
// How many of them are running: for tests that end a program while they are at work.
int64_t LastingThreadsRunning();

}  // namespace ss
