// A line of text the player types. A tap focuses it (unless read-only); typing goes to the focused field;
// Enter, or a press elsewhere, ends the edit. The text shows in its text label, the placeholder while it is
// empty. The limit counts characters, not bytes; an integer or decimal field takes only what a number may
// hold.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/node.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class InputField final : public Component::Copyable<InputField>,
                         public PointerClickHandler,
                         public DeselectHandler {
 public:
  static constexpr std::string_view kTypeName = "InputField";
  enum class ContentType { kStandard, kInteger, kDecimal };

  ContentType content_type = ContentType::kStandard;
  int character_limit = 0;  // 0: none
  bool read_only = false;
  bool interactable = true;
  Ref<Node> text_label;
  Ref<Node> placeholder;
  Listeners<const std::string&> on_value_changed;
  Listeners<const std::string&> on_end_edit;

  const std::string& text() const { return text_; }
  // Filtered to the content type and cut to the limit; tells value-changed on a real change.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool focused() const { return focused_; }
  void Focus();
  void EndEdit();  // unfocuses and tells end-edit

  void OnPointerClick(PointerEvent& event) override;
  void OnDeselect() override;
  void Update() override;
  void OnEnable() override { Show(); }
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

  // What `text` becomes in a field of this type and limit.
  static std::string Filter(std::string_view text, ContentType type, int limit);

 private:
  void Set(std::string_view text, bool notify);
  void Show();

  std::string text_;
  bool focused_ = false;
};

}  // namespace ss
