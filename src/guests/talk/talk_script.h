// A story guest's bar talk as the talk screen steps through it: each line is a speaker mark and text joined
// by ":" ("1:..." the guest, "0:..." the player); a player line with three texts offers three answers, and
// the guest line after it holds three replies, of which the chosen one is said.
#pragma once

#include <string>
#include <vector>

namespace ss {

class TalkScript {
 public:
  enum class Speaker { kGuest, kPlayer };
  struct Shown {
    Speaker speaker = Speaker::kGuest;
    std::string text;                  // the line shown (a choice keeps the previous one)
    std::vector<std::string> answers;  // three when the player must choose
  };

  explicit TalkScript(std::vector<std::string> lines) : contentArray(std::move(lines)) {}

  // Every line was shown: the next tap closes the talk.
  bool Done() const { return dialogueIndex >= contentArray.size(); }
  // Lines shown so far (what the level records as talked).
  int LinesShown() const { return static_cast<int>(dialogueIndex); }
  bool Choosing() const { return choosing_; }
  // The next line; while the answers are up the talk does not move on.
  Shown Next();
  // Picks answer 1..3 and shows the guest's reply at once.
  Shown Choose(int answer);

 private:
  Shown ProcessDialogueFun();
  std::vector<std::string> contentArray;
  size_t dialogueIndex = 0;
  int last_choose_index = -1;
  bool choosing_ = false;
  std::string last_text_;
};

}  // namespace ss
