/*
 * Keeps a filtered line of text and edits it while focused. Typed text, backspaces and SetText all
 * end in Set, which filters the whole result again, stores it, updates the label and placeholder,
 * and then tells listeners. Focus goes through the EventSystem's selection, and submit,
 * deselection and disabling all end in EndEdit.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text_writer.h"

namespace ss {
namespace {

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;  // a stray byte counts as one character
}

}  // namespace

std::string InputField::Filter(std::string_view text, ContentType type, int limit) {
  std::string out;
  int count = 0;
  bool point = false;
  for (size_t i = 0; i < text.size();) {
    // A sequence cut short at the end of the text is taken as far as it goes, never past the end.
    size_t len = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string_view ch = text.substr(i, len);
    i += len;
    // Only characters kept so far count, so rejected ones use up none of the limit.
    if (limit > 0 && count >= limit) break;
    if (ch == "\n" || ch == "\r") continue;  // one line only
    if (type != ContentType::kStandard) {
      char c = ch[0];
      bool digit = len == 1 && c >= '0' && c <= '9';
      // A minus is taken only as the first character kept. Rejected characters are dropped singly,
      // so an integer field turns "-12.5" into "-125", and a decimal one turns "1.2.3" into
      // "1.23".
      bool sign = len == 1 && c == '-' && out.empty();
      bool dot = len == 1 && c == '.' && type == ContentType::kDecimal && !point;
      if (!digit && !sign && !dot) continue;
      point = point || dot;
    }
    out.append(ch);
    ++count;
  }
  return out;
}

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Set(std::string_view text, bool notify) {
  std::string filtered = Filter(text, content_type, character_limit);
  // Input that the filter rejects whole, or typing past the limit, ends here without a
  // notification.
  if (filtered == text_) return;
  text_ = std::move(filtered);
  Show();
  if (notify) on_value_changed.Invoke("input field", text_);
}

void InputField::Show() {
  if (Node* p = placeholder.TryGet()) p->SetActive(text_.empty());
  if (Node* label = text_label.TryGet()) WriteText(*label, text_);
}

void InputField::Focus() {
  if (focused_ || read_only || !interactable || !ActiveAndEnabled()) return;
  focused_ = true;
  EventSystem::Get().Select(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the selection is: a deselect call coming back through OnDeselect then returns
  // at once, and listeners hear of the end only once.
  focused_ = false;
  if (EventSystem::Get().selected() == this) EventSystem::Get().Select(nullptr);
  on_end_edit.Invoke("input field", text_);
}

void InputField::OnPointerClick(PointerEvent&) { Focus(); }

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() { EndEdit(); }

void InputField::Update() {
  if (!focused_) return;
  // Listeners run inside this loop and may destroy the field or end the edit, so both are checked
  // again before each event.
  Ref<Component> self(this);
  for (const TextEvent& e : Input::Get().text_events()) {
    if (!self || !focused_) return;
    switch (e.kind) {
      case TextEvent::Kind::kText:
        SetText(text_ + e.text);
        break;
      case TextEvent::Kind::kBackspace: {
        std::string shorter = text_;
        // Removes one whole UTF-8 character: the continuation bytes (10xxxxxx) first, then the
        // lead byte below. For "é", bytes C3 A9, A9 goes here and C3 after.
        while (!shorter.empty() && (static_cast<unsigned char>(shorter.back()) & 0xc0) == 0x80)
          shorter.pop_back();
        if (!shorter.empty()) shorter.pop_back();
        SetText(shorter);
        break;
      }
      case TextEvent::Kind::kSubmit:
        EndEdit();
        break;
    }
  }
}

void InputField::RemapRefs(const CloneMap& map) {
  map.Remap(text_label);
  map.Remap(placeholder);
}

}  // namespace ss
