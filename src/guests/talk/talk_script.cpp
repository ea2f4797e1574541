/*
 * Steps through a talk line by line, telling speech, choices and replies apart by speaker mark and
 * field count. Next and Choose both consume a line through ProcessDialogueFun, and choosing_
 * decides which of them may advance. Choose leaves the answer in last_choose_index for the guest
 * line that follows.
 */
#include "guests/talk/talk_script.h"

#include <string_view>

namespace ss {
namespace {

constexpr size_t kChoiceFields = 4;  // the mark and three texts

// Even an empty line yields one field, so front() is valid in the caller; "0:a:b:c" yields four.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t at = line.find(':', start);
    fields.emplace_back(
        line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

}  // namespace

TalkScript::Shown TalkScript::Next() {
  if (choosing_ || Done()) return {Speaker::kPlayer, last_text_, {}};
  return ProcessDialogueFun();
}

TalkScript::Shown TalkScript::Choose(int answer) {
  if (!choosing_) return {Speaker::kPlayer, last_text_, {}};
  choosing_ = false;
  last_choose_index = answer;
  if (Done()) return {Speaker::kPlayer, last_text_, {}};
  return ProcessDialogueFun();
}

TalkScript::Shown TalkScript::ProcessDialogueFun() {
  // The index is not checked here: callers must rule out Done() first.
  std::vector<std::string> fields = Fields(contentArray[dialogueIndex++]);
  Shown shown;
  bool guest = fields.front() != "0";
  shown.speaker = guest ? Speaker::kGuest : Speaker::kPlayer;
  if (guest) {
    if (fields.size() > 2) {
      // A reply line: the text at the chosen answer's place (the first when none was chosen).
      size_t at = last_choose_index >= 1 && static_cast<size_t>(last_choose_index) < fields.size()
                      ? static_cast<size_t>(last_choose_index)
                      : 1;
      shown.text = fields[at];
    } else {
      shown.text = fields.size() > 1 ? fields[1] : "";
    }
    // Any guest line spends the answer, so a later reply line without a new choice falls back to
    // field 1.
    last_choose_index = -1;
  } else if (fields.size() >= kChoiceFields) {
    shown.answers = {fields[1], fields[2], fields[3]};
    shown.text = last_text_;
    choosing_ = true;
  } else {
    shown.text = fields.size() > 1 ? fields[1] : "";
  }
  last_text_ = shown.text;
  return shown;
}

}  // namespace ss
