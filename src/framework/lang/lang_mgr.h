// The language-table manager of the start-up object. Every text of the game is a Chinese literal where it
// is used, so the tables stay empty and the lookups answer nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class LangMgr final : public SceneSingleton<LangMgr> {
 public:
  static constexpr std::string_view kTypeName = "LangMgr";

  void InitAllDic() {}
  void SetLang(std::string_view /*p_langstr*/) {}
  std::optional<std::string> GetLangStr(std::string_view /*p_idstr*/) const { return std::nullopt; }
};

}  // namespace ss
