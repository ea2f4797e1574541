#include "bake/bake.h"

#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "bake/bundles.h"
#include "bake/font_check.h"
#include "bake/hash.h"
#include "bake/icons.h"
#include "bake/pages.h"
#include "bake/palette.h"
#include "bake/picture.h"
#include "bake/puppet.h"
#include "bake/puppet_sheet.h"
#include "bake/sheet.h"
#include "bake/sound.h"
#include "bake/table.h"
#include "bake/template_baker.h"
#include "platform/core/cores.h"

namespace ss::bake {

namespace fs = std::filesystem;

namespace {

// Raised whenever a change to the bake changes what it makes from the same sources.
constexpr uint64_t kBakeFormat = 2;
// Raised whenever a change to the drawing of figure pictures changes them (they alone are made again).
constexpr uint64_t kFigureFormat = 2;
constexpr const char* kBundlesFolder = "AssetBundles";
constexpr const char* kAssetMapBundle = "assetsmap_bytes.assetbundle";
// A bundle whose pictures more templates than this name is drawn from by most screens (the common frames
// and buttons: 164 templates; the next, the talks', 22).
constexpr size_t kScreensOfASharedPage = 50;
constexpr const char* kAssetMapEntry = "AssetsMap.bytes";
constexpr const char* kManifestEntry = "AssetBundleManifest";
constexpr const char* kChannelFile = "package_name.bytes";
constexpr const char* kTableReferences = "references.txt";
constexpr const char* kIconSet = "tools/icons/node_modules/@iconify-json/fluent-emoji-flat/icons.json";

enum class Kind { kSvg, kRecipe, kTemplate, kFigure, kPuppet, kAbc, kSfx, kTable, kFont };

bool IsTemplate(Kind kind) { return kind == Kind::kTemplate || kind == Kind::kFigure; }

bool IsCopy(Kind kind) { return kind == Kind::kPuppet || kind == Kind::kTable || kind == Kind::kFont; }

struct Unit {
  Kind kind;
  fs::path source;
  std::string shown;
  std::string package_path;
  std::string bundle;
  Recipe recipe;
  std::string key;
  fs::path output;     // the baked bytes: in the cache, or the source itself for copies
  fs::path annotated;  // templates: the flat tree with source lines, for the checks
  fs::path strips;     // large pictures: the same pixels in strips, which the bundle holds
  std::vector<std::string> refs;
  std::vector<std::string> parts;  // puppets: the pictures their skins draw (package paths)
  // puppets: each of those pictures -> the first skin drawing it, numbered in the file's order
  std::map<std::string, std::string> part_skins;
};

class Progress {
 public:
  Progress(size_t total, bool quiet, std::string_view step)
      : total_(total), show_(!quiet && isatty(STDERR_FILENO)), step_(step) {}
  void Done(std::string_view label) {
    size_t done = ++done_;
    if (!show_) return;
    std::lock_guard lock(mutex_);
    std::string text(label.substr(0, 60));
    std::fprintf(stderr, "\r\033[Kbake: %s %zu/%zu %s", step_.c_str(), done, total_, text.c_str());
  }
  ~Progress() {
    if (show_ && total_ > 0) std::fprintf(stderr, "\r\033[K");
  }

 private:
  size_t total_;
  std::atomic<size_t> done_{0};
  bool show_;
  std::string step_;
  std::mutex mutex_;
};

template <typename F>
void ParallelFor(size_t count, int jobs, F&& work) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<std::thread> threads;
  int extra = std::min(jobs, static_cast<int>(count)) - 1;
  for (int t = 0; t < extra; ++t) threads.emplace_back(worker);
  worker();
  for (auto& thread : threads) thread.join();
}

std::string Ext(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
}

// A folder next to `dir` ("build/StreamingAssets" -> "build/NAME").
fs::path Beside(const fs::path& dir, const char* name) {
  fs::path path = fs::absolute(dir).lexically_normal();
  if (path.filename().empty()) path = path.parent_path();
  return path.parent_path() / name;
}

// Pictures and sounds are compressed already. Fonts shrink by a third only, and inflating them would cost the
// start a third of a second before the first picture.
bool Compressible(const std::string& path) {
  std::string ext = Ext(path);
  return ext != ".png" && ext != ".jpg" && ext != ".mp3" && ext != ".ttf" && ext != ".otf";
}

class Baker {
 public:
  explicit Baker(const BakeOptions& options) : options_(options) {}

  BakeReport Run() {
    auto start = std::chrono::steady_clock::now();
    try {
      Setup();
      if (errors_.empty()) Scan();
      if (errors_.empty()) Assign();
      if (errors_.empty()) Keys();
      if (errors_.empty()) Compile();
      // Once every picture is baked the sheets can be drawn, even when a check finds faults elsewhere: an
      // artist judges their pictures while other art that a table names is still being made.
      bool baked = errors_.empty();
      if (baked) Check();
      if (errors_.empty()) Strips();
      if (errors_.empty()) Pack();
      if (baked) Sheets();
      if (errors_.empty()) CollectGarbage();
    } catch (const std::exception& error) {
      errors_.emplace_back(error.what());
    }
    report_.ok = errors_.empty();
    std::sort(errors_.begin(), errors_.end());
    report_.errors = std::move(errors_);
    report_.assets = static_cast<int>(units_.size());
    std::sort(report_.baked.begin(), report_.baked.end());
    report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return std::move(report_);
  }

 private:
  void Error(std::string message) {
    std::lock_guard lock(mutex_);
    errors_.push_back(std::move(message));
  }
  void Warn(std::string message) {
    std::lock_guard lock(mutex_);
    report_.warnings.push_back(std::move(message));
  }
  std::string Shown(const fs::path& path) const {
    return (shown_root_ / path.lexically_relative(options_.content)).generic_string();
  }
  template <typename F>
  void Try(F&& step) {
    try {
      step();
    } catch (const std::exception& error) {
      Error(error.what());
    }
  }

  void Setup() {
    shown_root_ = options_.content.lexically_normal();
    if (shown_root_.filename().empty()) shown_root_ = shown_root_.parent_path();
    if (!fs::is_directory(options_.content))
      throw std::runtime_error(fmt::format("{}: no such folder", options_.content.string()));
    cache_ = options_.cache.empty() ? Beside(options_.out, "bake-cache") : options_.cache;
    objects_ = cache_ / "objects";
    fs::create_directories(objects_);
    jobs_ = options_.jobs > 0 ? options_.jobs : static_cast<int>(ss::Cores());

    fs::path rules_file = options_.content / "bundles.txt";
    Try([&] {
      SourceText text{ReadFile(rules_file, Shown(rules_file)), Shown(rules_file)};
      rules_ = BundleRules::Parse(text);
    });
    fs::path palette_file = options_.content / "art" / "palette.txt";
    if (fs::exists(palette_file)) {
      Try([&] {
        SourceText text{ReadFile(palette_file, Shown(palette_file)), Shown(palette_file)};
        palette_text_ = text.text;
        palette_ = Palette::Parse(text);
      });
    }
    fs::path icons = options_.icons.empty() ? options_.content.parent_path() / kIconSet : options_.icons;
    if (options_.icons.empty() && options_.content.parent_path().empty()) icons = kIconSet;
    icon_set_ = std::make_unique<IconSet>(icons);
    art_ = std::make_unique<ArtLibrary>(options_.content / "art" / "parts",
                                        Shown(options_.content / "art" / "parts"), palette_, *icon_set_);
    templates_ = std::make_unique<TemplateLibrary>(options_.content / "templates",
                                                   Shown(options_.content / "templates"));
    Try([&] { font_ = std::make_unique<FontCheck>(options_.font_dir / options_.checked_font); });
    LoadStamps();
  }

  void Add(Kind kind, const fs::path& source, std::string package_path) {
    Unit unit;
    unit.kind = kind;
    unit.source = source;
    unit.shown = kind == Kind::kFont && !source.string().starts_with(options_.content.string())
                     ? source.string()
                     : Shown(source);
    unit.package_path = std::move(package_path);
    units_.push_back(std::move(unit));
  }

  // Files below `dir` in a stable order, without dot files.
  std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
      if (it->path().filename().string().starts_with('.')) {
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::string Rel(const fs::path& file, const fs::path& dir) {
    return file.lexically_relative(dir).generic_string();
  }

  static std::string StripSuffix(const std::string& text, std::string_view suffix) {
    return text.substr(0, text.size() - suffix.size());
  }

  void Ignored(const fs::path& file) {
    if (file.extension() != ".md")
      Warn(fmt::format("{}: not a source the bake knows; left out", Shown(file)));
  }

  void Scan() {
    fs::path art = options_.content / "art";
    for (const fs::path& file : Files(art)) {
      std::string rel = Rel(file, art);
      if (rel.starts_with("parts/") || rel == "palette.txt") continue;
      if (file.extension() == ".svg") {
        Add(Kind::kSvg, file, StripSuffix(rel, ".svg") + ".png");
      } else if (file.filename() == "recipes.txt") {
        Try([&] {
          SourceText text{ReadFile(file, Shown(file)), Shown(file)};
          std::string folder = Rel(file.parent_path(), art);
          for (Recipe& recipe : ParseRecipes(text)) {
            Add(Kind::kRecipe, file,
                (folder == "." || folder.empty() ? "" : folder + "/") + recipe.name + ".png");
            units_.back().recipe = std::move(recipe);
          }
        });
      } else {
        Ignored(file);
      }
    }
    fs::path templates = options_.content / "templates";
    for (const fs::path& file : Files(templates)) {
      std::string rel = Rel(file, templates);
      if (rel.starts_with("UI/Parts/") || rel == "styles.xml") continue;
      if (file.extension() == ".xml") {
        Add(Kind::kTemplate, file, StripSuffix(rel, ".xml") + ".prefab");
      } else if (file.filename() == "figures.txt") {
        Try([&] {
          SourceText text{ReadFile(file, Shown(file)), Shown(file)};
          std::string folder = Rel(file.parent_path(), templates);
          for (Recipe& recipe : ParseRecipes(text)) {
            Add(Kind::kFigure, file,
                (folder == "." || folder.empty() ? "" : folder + "/") + recipe.name + ".prefab");
            units_.back().recipe = std::move(recipe);
          }
        });
      } else {
        Ignored(file);
      }
    }
    fs::path puppets = options_.content / "puppets";
    for (const fs::path& file : Files(puppets)) {
      std::string rel = Rel(file, puppets);
      if (rel.ends_with(".puppet.xml")) {
        Add(Kind::kPuppet, file, StripSuffix(rel, ".xml"));
      } else {
        // Puppets may keep their own pictures and notes beside them; only .puppet.xml is baked from here.
        Ignored(file);
      }
    }
    fs::path audio = options_.content / "audio";
    for (const fs::path& file : Files(audio)) {
      std::string rel = Rel(file, audio);
      if (file.extension() == ".abc") {
        Add(Kind::kAbc, file, StripSuffix(rel, ".abc") + ".mp3");
      } else if (file.extension() == ".sfx") {
        Add(Kind::kSfx, file, StripSuffix(rel, ".sfx") + ".mp3");
      } else {
        Ignored(file);
      }
    }
    fs::path tables = options_.content / "tables";
    for (const fs::path& file : Files(tables)) {
      std::string rel = Rel(file, tables);
      if (rel == kTableReferences) continue;
      if (file.extension() == ".csv" && rel.find('/') == std::string::npos) {
        Add(Kind::kTable, file, "Datas/" + rel);
      } else {
        Ignored(file);
      }
    }
    std::set<std::string> fonts;
    for (const fs::path& file : Files(options_.content / "fonts")) {
      Add(Kind::kFont, file, "Font/" + Rel(file, options_.content / "fonts"));
      fonts.insert(file.filename().string());
    }
    for (const std::string& name : options_.shipped_fonts) {
      fs::path file = options_.font_dir / name;
      if (fonts.count(name)) continue;
      if (!fs::is_regular_file(file)) {
        Error(fmt::format("{}: the font to ship is missing (install fonts-lxgw-wenkai)", file.string()));
        continue;
      }
      Add(Kind::kFont, file, "Font/" + name);
    }
    std::sort(units_.begin(), units_.end(),
              [](const Unit& a, const Unit& b) { return a.package_path < b.package_path; });
  }

  void Assign() {
    for (size_t i = 0; i < units_.size(); ++i) {
      Unit& unit = units_[i];
      if (i > 0 && units_[i - 1].package_path == unit.package_path) {
        Error(fmt::format("{}: makes {}, as {} does", unit.shown, unit.package_path, units_[i - 1].shown));
      }
      const BundleRule* rule = rules_.Find(unit.package_path);
      if (!rule) {
        Error(fmt::format("{}{}: no rule in bundles.txt takes {}", unit.shown,
                          unit.kind == Kind::kRecipe || unit.kind == Kind::kFigure
                              ? fmt::format(":{}", unit.recipe.line)
                              : "",
                          unit.package_path));
        continue;
      }
      unit.bundle = rule->bundle;
      paths_.emplace(unit.package_path, i);
    }
  }

  const std::string& IconsHash() {
    std::call_once(icons_hashed_, [this] {
      std::string bytes;
      try {
        bytes = ReadFile(icon_set_->file(), icon_set_->file().string());
      } catch (const SourceError&) {
        // A missing set is reported by the first picture that asks for an icon.
      }
      icons_hash_ = Hasher().Add(bytes).Hex();
    });
    return icons_hash_;
  }

  void Keys() {
    ParallelFor(units_.size(), jobs_, [&](size_t i) {
      Unit& unit = units_[i];
      Try([&] {
        Hasher key;
        // Copies are the same bytes whatever the bake's version, so the big fonts are not packed again.
        key.Add(IsCopy(unit.kind) ? 0 : kBakeFormat).Add(static_cast<uint64_t>(unit.kind));
        bool icons = false;
        switch (unit.kind) {
          case Kind::kSvg: {
            std::string text = ReadFile(unit.source, unit.shown);
            key.Add(text).Add(palette_text_);
            art_->AddDependencies(text, key, icons);
            break;
          }
          case Kind::kRecipe: {
            key.Add(unit.recipe.text).Add(palette_text_);
            icons = unit.recipe.icon;
            if (unit.recipe.figure) {
              auto back = unit.recipe.keys.find("back");
              if (back != unit.recipe.keys.end())
                art_->AddDependencies(fmt::format("<part name=\"{}\"/>", back->second), key, icons);
            } else if (!icons) {
              art_->AddDependencies(fmt::format("<part name=\"{}\"/>", unit.recipe.target), key, icons);
            }
            break;
          }
          case Kind::kTemplate: {
            std::string text = ReadFile(unit.source, unit.shown);
            key.Add(text).Add(unit.shown);
            templates_->AddDependencies(text, key);
            break;
          }
          case Kind::kFigure: {
            std::string text = FigureTemplate(unit.recipe).text;
            key.Add(text).Add(unit.shown).Add(static_cast<uint64_t>(unit.recipe.line));
            templates_->AddDependencies(text, key);
            break;
          }
          case Kind::kAbc:
            key.Add(ReadFile(unit.source, unit.shown)).Add(options_.soundfont.string());
            break;
          default:
            key.Add(ReadFile(unit.source, unit.shown));
        }
        if (icons) key.Add(IconsHash());
        unit.key = key.Hex();
        // A figure picture also depends on its puppet and the puppet's pictures, whose keys come below.
        if (!IsFigurePicture(unit)) SetOutput(unit);
      });
    });
    FigureKeys();
  }

  static bool IsPicture(const Unit& unit) { return unit.kind == Kind::kSvg || unit.kind == Kind::kRecipe; }

  bool IsFigurePicture(const Unit& unit) const { return unit.kind == Kind::kRecipe && unit.recipe.figure; }

  void SetOutput(Unit& unit) {
    if (IsCopy(unit.kind)) {
      unit.output = unit.source;
    } else {
      unit.output = objects_ / (unit.key + Ext(unit.package_path));
      if (IsTemplate(unit.kind)) unit.annotated = objects_ / (unit.key + ".at.xml");
    }
  }

  // A figure picture is made again when its recipe, its puppet or any picture of the puppet changes.
  void FigureKeys() {
    std::map<std::string, std::string> puppet_keys;  // puppet package path -> its key and its pictures' keys
    for (Unit& unit : units_) {
      if (!IsFigurePicture(unit)) continue;
      Try([&] {
        std::string puppet = unit.recipe.target + ".puppet";
        auto [it, fresh] = puppet_keys.try_emplace(puppet);
        if (fresh) {
          auto found = paths_.find(puppet);
          if (found == paths_.end()) {
            puppet_keys.erase(it);
            throw SourceError(unit.recipe.file, unit.recipe.line,
                              fmt::format("no puppet \"{}\"", unit.recipe.target));
          }
          const Unit& data = units_[found->second];
          Hasher key;
          key.Add(data.key);
          PuppetFacts facts = ReadPuppet(SourceText{ReadFile(data.source, data.shown), data.shown});
          for (const auto& [line, picture] : facts.pictures) {
            auto made = paths_.find(picture + ".png");
            if (made == paths_.end()) continue;  // the puppet's own check reports it
            const Unit& maker = units_[made->second];
            if (IsFigurePicture(maker)) {
              puppet_keys.erase(it);
              throw SourceError(unit.recipe.file, unit.recipe.line,
                                fmt::format("the puppet \"{}\" shows {}, itself a figure picture",
                                            unit.recipe.target, picture));
            }
            key.Add(picture).Add(maker.key);
          }
          it->second = key.Hex();
        }
        unit.key = Hasher().Add(unit.key).Add(kFigureFormat).Add(it->second).Hex();
        SetOutput(unit);
      });
    }
  }

  // The baked PNG of a picture (package path without ".png"), read once.
  const std::string* PictureBytesOf(const std::string& path) {
    auto it = paths_.find(path + ".png");
    if (it == paths_.end()) return nullptr;
    std::lock_guard lock(mutex_);
    auto [cached, fresh] = picture_bytes_.try_emplace(path);
    if (fresh) cached->second = ReadFile(units_[it->second].output, units_[it->second].shown);
    return &cached->second;
  }

  void Compile() {
    std::vector<Unit*> todo;
    std::set<fs::path> queued;  // sources with the same bytes and dependencies are baked once
    for (Unit& unit : units_) {
      if (!IsCopy(unit.kind) && !fs::exists(unit.output) && queued.insert(unit.output).second)
        todo.push_back(&unit);
    }
    Progress progress(todo.size(), options_.quiet, "baking");
    // Sounds take longest: start them first so that they overlap with everything else. Figure pictures come
    // last, and wait until every other picture is baked, since they are drawn from those.
    auto rank = [this](const Unit* u) {
      if (u->kind == Kind::kAbc || u->kind == Kind::kSfx) return 0;
      return IsFigurePicture(*u) ? 2 : 1;
    };
    std::stable_sort(todo.begin(), todo.end(),
                     [&](const Unit* a, const Unit* b) { return rank(a) < rank(b); });
    size_t pictures_left = 0;
    for (const Unit* unit : todo) pictures_left += IsPicture(*unit) && !IsFigurePicture(*unit);
    std::mutex pictures_mutex;
    std::condition_variable pictures_done;
    ParallelFor(todo.size(), jobs_, [&](size_t i) {
      Unit& unit = *todo[i];
      if (IsFigurePicture(unit)) {
        std::unique_lock lock(pictures_mutex);
        pictures_done.wait(lock, [&] { return pictures_left == 0; });
      }
      Try([&] { CompileOne(unit); });
      if (IsPicture(unit) && !IsFigurePicture(unit)) {
        std::lock_guard lock(pictures_mutex);
        if (--pictures_left == 0) pictures_done.notify_all();
      }
      progress.Done(unit.package_path);
    });
    for (Unit* unit : todo) report_.baked.push_back(unit->package_path);
  }

  void CompileOne(Unit& unit) {
    switch (unit.kind) {
      case Kind::kSvg: {
        SourceText svg{ReadFile(unit.source, unit.shown), unit.shown};
        WriteFileAtomic(unit.output, BakePicture(svg, *art_).png);
        break;
      }
      case Kind::kRecipe: {
        if (unit.recipe.figure) {
          const Unit& puppet = units_[paths_.at(unit.recipe.target + ".puppet")];
          std::string svg =
              FigureRecipeSvg(unit.recipe, *art_, ReadFile(puppet.source, puppet.shown), puppet.shown,
                              [this](const std::string& path) { return PictureBytesOf(path); });
          WriteFileAtomic(unit.output, RenderSvg(svg, unit.recipe.file).png);
          break;
        }
        SourceText svg = RecipeSvg(unit.recipe, *art_);
        WriteFileAtomic(unit.output, BakePicture(svg, *art_).png);
        break;
      }
      case Kind::kTemplate:
      case Kind::kFigure: {
        SourceText source = unit.kind == Kind::kFigure
                                ? FigureTemplate(unit.recipe)
                                : SourceText{ReadFile(unit.source, unit.shown), unit.shown};
        std::string flat = FlattenTemplate(source, *templates_);
        WriteFileAtomic(unit.annotated, flat);
        WriteFileAtomic(unit.output, StripWhere(flat));
        break;
      }
      case Kind::kAbc:
      case Kind::kSfx: {
        fs::path work = cache_ / "work" / unit.key;
        fs::remove_all(work);
        fs::create_directories(work);
        SourceText source{ReadFile(unit.source, unit.shown), unit.shown};
        SoundTools tools{options_.soundfont};
        std::string mp3 = unit.kind == Kind::kAbc ? BakeAbc(source, work, tools) : BakeSfx(source, work);
        fs::remove_all(work);
        WriteFileAtomic(unit.output, mp3);
        break;
      }
      default:
        break;
    }
  }

  // The large pictures that keep their own textures, in strips, cached beside their PNGs.
  void Strips() {
    std::vector<Unit*> large;
    for (Unit& unit : units_) {
      if (!IsPicture(unit) || Ext(unit.package_path) != ".png") continue;
      const auto [width, height] = PngSize(ReadHead(unit.output, 32));
      if (!KeptInStrips(width, height, options_.strip_rows)) continue;
      // Named by their format: strips an earlier bake cut otherwise are not this bake's.
      unit.strips = fs::path(unit.output).replace_extension("." + StripsFormat(options_.strip_rows));
      if (!fs::exists(unit.strips)) large.push_back(&unit);
    }
    ParallelFor(large.size(), jobs_, [&](size_t i) {
      Unit& unit = *large[i];
      Try([&] {
        WriteFileAtomic(unit.strips,
                        InStrips(ReadFile(unit.output, unit.shown), unit.shown, options_.strip_rows));
      });
    });
  }

  bool Exists(const std::string& package_path) const { return paths_.count(package_path) > 0; }

  void Check() {
    // Puppets first: templates ask for their animations.
    std::unordered_map<std::string, PuppetFacts> puppets;
    for (Unit& unit : units_) {
      if (unit.kind != Kind::kPuppet) continue;
      Try([&] {
        SourceText text{ReadFile(unit.source, unit.shown), unit.shown};
        PuppetFacts facts = ReadPuppet(text);
        for (const auto& [line, picture] : facts.pictures) {
          if (!Exists(picture + ".png"))
            Error(SourceError(unit.shown, line, fmt::format("no picture makes \"{}\"", picture)).what());
        }
        for (const auto& [line, name] : facts.names) {
          if (auto missing = font_->FirstMissing(name)) {
            throw SourceError(unit.shown, line,
                              fmt::format("the font {} has no {}", font_->name(), *missing));
          }
        }
        for (const auto& [line, picture] : facts.pictures) unit.parts.push_back(picture + ".png");
        for (size_t skin = 0; skin < facts.skin_pictures.size(); ++skin) {
          const auto& [name, pictures] = facts.skin_pictures[skin];
          for (const std::string& picture : pictures)
            unit.part_skins.emplace(picture + ".png", fmt::format("{:04} {}", skin, name));
        }
        puppets.emplace(unit.package_path, std::move(facts));
      });
    }
    ContentIndex index;
    index.exists = [this](const std::string& path) { return Exists(path); };
    index.puppet = [&puppets](const std::string& path) -> const PuppetFacts* {
      auto it = puppets.find(path);
      return it == puppets.end() ? nullptr : &it->second;
    };
    index.font = font_.get();
    std::vector<TableReference> references;
    fs::path references_file = options_.content / "tables" / kTableReferences;
    if (fs::exists(references_file)) {
      Try([&] {
        references = ParseTableReferences(
            SourceText{ReadFile(references_file, Shown(references_file)), Shown(references_file)});
        for (const TableReference& reference : references) {
          if (!Exists("Datas/" + reference.table + ".csv")) {
            throw SourceError(reference.file, reference.line, fmt::format("no table {}", reference.table));
          }
        }
      });
    }
    // Templates before tables: a table's figures are checked through the puppets their templates show.
    ParallelFor(units_.size(), jobs_, [&](size_t i) {
      Unit& unit = units_[i];
      if (!IsTemplate(unit.kind)) return;
      Try([&] { unit.refs = CheckTemplate(ReadFile(unit.annotated, unit.annotated.string()), index); });
    });
    TableAssets assets;
    assets.exists = index.exists;
    assets.figures = [&](const std::string& path) {
      std::vector<const PuppetFacts*> figures;
      if (const PuppetFacts* facts = index.puppet(path)) figures.push_back(facts);
      auto it = paths_.find(path);
      if (it == paths_.end()) return figures;
      for (const std::string& ref : units_[it->second].refs) {
        if (const PuppetFacts* facts = index.puppet(ref)) figures.push_back(facts);
      }
      return figures;
    };
    std::vector<NamedAsset> named;
    ParallelFor(units_.size(), jobs_, [&](size_t i) {
      Unit& unit = units_[i];
      if (unit.kind != Kind::kTable) return;
      Try([&] {
        SourceText table{ReadFile(unit.source, unit.shown), unit.shown};
        CheckTable(table, *font_);
        std::vector<std::string> faults;
        std::vector<NamedAsset> mine =
            CheckTableReferences(table, unit.source.stem().string(), references, assets, faults);
        std::lock_guard lock(mutex_);
        errors_.insert(errors_.end(), faults.begin(), faults.end());
        named.insert(named.end(), mine.begin(), mine.end());
      });
    });
    // A list shows its rows' pictures of one column side by side, in the table's order: that is how they
    // are drawn together, for the pages' plans.
    for (const NamedAsset& asset : named)
      listed_.emplace(asset.path,
                      fmt::format("{}\t{} {}\t{:06}", asset.file, asset.column, asset.pattern, asset.line));
    // Two items never share a picture: not by path, nor by two paths baked to the same bytes.
    std::vector<std::string> faults;
    CheckDistinctAssets(
        std::move(named),
        [&](const std::string& path) {
          auto it = paths_.find(path);
          if (it == paths_.end()) return std::string();
          const Unit& unit = units_[it->second];
          return Hasher().Add(ReadFile(unit.output, unit.shown)).Hex();
        },
        faults);
    errors_.insert(errors_.end(), faults.begin(), faults.end());
  }

  // What each bundle of the output folder was last written from. Output folders beside each other share the
  // cache, so each keeps a record of its own: one folder's bake says nothing of what another holds.
  fs::path StampsFile() const {
    fs::path out = fs::absolute(options_.out).lexically_normal();
    if (out.filename().empty()) out = out.parent_path();
    return cache_ / fmt::format("stamps-{}.txt", Hasher().Add(out.string()).Hex().substr(0, 16));
  }

  void LoadStamps() {
    std::istringstream lines(ReadIfAny(StampsFile()));
    std::string hash, name;
    while (lines >> hash >> name) stamps_[name] = hash;
  }

  // The first `count` bytes of a file (fewer when it is shorter).
  static std::string ReadHead(const fs::path& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string head(count, '\0');
    in.read(head.data(), static_cast<std::streamsize>(count));
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return head;
  }

  static std::string ReadIfAny(const fs::path& path) {
    try {
      return ReadFile(path, path.string());
    } catch (const SourceError&) {
      return {};
    }
  }

  // Writes a bundle unless the same contents were written there before.
  void Emit(const std::string& name, const std::string& contents,
            const std::function<std::vector<ZipEntry>()>& entries) {
    fs::path file = bundles_dir_ / name;
    const std::string stamp = Hasher().Add(contents).Add("sealed 1").Hex();  // bundles before the seal go
    {
      std::lock_guard lock(mutex_);
      written_.insert(name);
      auto it = stamps_.find(name);
      if (it != stamps_.end() && it->second == stamp && fs::exists(file)) return;
    }
    WriteZip(file, entries());
    std::lock_guard lock(mutex_);
    stamps_[name] = stamp;
    report_.bundles_written.push_back(name);
  }

  void Pack() {
    bundles_dir_ = options_.out / kBundlesFolder;
    fs::create_directories(bundles_dir_);
    std::map<std::string, std::vector<const Unit*>> members;
    for (const std::string& bundle : rules_.bundles()) members[bundle];
    for (const Unit& unit : units_) members[unit.bundle].push_back(&unit);

    std::vector<std::string> names = rules_.bundles();
    const std::map<std::string, std::string> holders = PageHolders(members);
    // Each bundle that holds pages, with the bundles whose pictures are on them (itself among them).
    std::map<std::string, std::vector<std::string>> paged_with;
    for (const std::string& name : names) {
      auto it = holders.find(name);
      paged_with[it == holders.end() ? name : it->second].push_back(name);
    }
    const std::map<std::string, std::set<std::string>> named_by = NamedByTemplates();
    const std::map<std::string, std::string> drawn_with = DrawnWith(named_by);
    std::vector<PagePlan> plans(names.size());
    std::mutex plans_mutex;
    std::map<std::string, PagePlan> plan_of;  // by holder
    // The plans first: a bundle's notes may name the pages of another.
    ParallelFor(names.size(), jobs_, [&](size_t i) {
      const std::string& name = names[i];
      if (holders.contains(name)) return;
      Try([&] {
        // The small pictures of the bundle, and of the bundles paged with it, share pages; the plan comes
        // from their sizes and from what is drawn together.
        std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
        std::set<std::string> screens;  // the templates naming its pictures
        for (const std::string& with : paged_with[name]) {
          for (const Unit* unit : members[with]) {
            if (Ext(unit->package_path) != ".png") continue;
            sizes.emplace_back(unit->package_path, PngSize(ReadHead(unit->output, 32)));
            if (auto it = named_by.find(unit->package_path); it != named_by.end())
              screens.insert(it->second.begin(), it->second.end());
          }
        }
        // Pages that most screens draw from are placed by size: their copies are soon whole whichever way,
        // while what one screen draws alone, placed apart, made the copy grow again at screen after screen
        // (docs/measurements.md, "Pages packed by what is drawn together").
        const bool shared = screens.size() > kScreensOfASharedPage;
        const std::optional<std::map<std::string, std::string>> by_rows = ByTableRows(sizes, drawn_with);
        PagePlan plan = PlanPages(name, std::move(sizes),
                                  shared    ? nullptr
                                  : by_rows ? &*by_rows
                                            : &drawn_with);
        plan.shared = shared;
        std::lock_guard lock(plans_mutex);
        plan_of[name] = std::move(plan);
      });
    });
    if (!errors_.empty()) return;
    Progress progress(names.size(), options_.quiet, "packing");
    ParallelFor(names.size(), jobs_, [&](size_t i) {
      const std::string& name = names[i];
      const auto& list = members[name];
      Try([&] {
        auto holder = holders.find(name);
        const bool holds = holder == holders.end();
        const PagePlan& plan = plan_of.at(holds ? name : holder->second);
        if (holds) plans[i] = plan;
        std::map<std::string, const Unit*> by_path;
        Hasher stamp;
        for (const Unit* unit : list) {
          stamp.Add(unit->package_path)
              .Add(unit->key)
              .Add(Compressible(unit->package_path) ? "deflated" : "stored")
              .Add(unit->strips.empty() ? "" : "in strips");
        }
        stamp.Add("pages 7").Add(StripsFormat(options_.strip_rows)).Add(plan.Describe());
        if (holds) {
          // Its pages hold the pictures of the bundles paged with it.
          for (const std::string& with : paged_with[name]) {
            for (const Unit* unit : members[with]) {
              if (!plan.placed.contains(unit->package_path)) continue;
              by_path[unit->package_path] = unit;
              if (with != name) stamp.Add(unit->package_path).Add(unit->key);
            }
          }
        }
        Emit(name, stamp.Hex(), [&] {
          std::vector<ZipEntry> entries;
          // Pages first: the loaders make the pictures on them as they come to them.
          for (size_t page = 0; holds && page < plan.pages.size(); ++page) {
            std::string png = ComposePage(
                plan, static_cast<int>(page),
                [&](const std::string& path) {
                  const Unit* unit = by_path.at(path);
                  return ReadFile(unit->output, unit->shown);
                },
                options_.strip_rows);
            entries.push_back({plan.pages[page], std::move(png), false});
          }
          for (const Unit* unit : list) {
            if (plan.placed.contains(unit->package_path)) {
              const Look look = LookOf(ReadFile(unit->output, unit->shown), unit->shown);
              entries.push_back({unit->package_path, PageNote(plan, unit->package_path, look), true});
              continue;
            }
            std::string bytes = ReadFile(unit->strips.empty() ? unit->output : unit->strips, unit->shown);
            entries.push_back({unit->package_path, std::move(bytes), Compressible(unit->package_path)});
          }
          return entries;
        });
      });
      progress.Done(name);
    });

    // The manifest: every bundle with everything it needs, directly or through others.
    std::map<std::string, std::set<std::string>> direct;
    for (const Unit& unit : units_) {
      for (const std::string& ref : unit.refs) {
        auto it = paths_.find(ref);
        if (it != paths_.end() && units_[it->second].bundle != unit.bundle)
          direct[unit.bundle].insert(units_[it->second].bundle);
      }
    }
    // A bundle whose pictures lie on another's pages draws from those pages, so loading it brings them.
    for (const auto& [bundle, holder] : holders) direct[bundle].insert(holder);
    nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
    for (const std::string& bundle : names) {
      std::set<std::string> all;
      std::vector<std::string> pending(direct[bundle].begin(), direct[bundle].end());
      while (!pending.empty()) {
        std::string next = pending.back();
        pending.pop_back();
        if (next == bundle || !all.insert(next).second) continue;
        for (const std::string& more : direct[next]) pending.push_back(more);
      }
      manifest[bundle] = std::vector<std::string>(all.begin(), all.end());
    }
    std::string manifest_text = manifest.dump(1);
    Try([&] {
      Emit(options_.channel, Hasher().Add(manifest_text).Hex(), [&] {
        return std::vector<ZipEntry>{{kManifestEntry, manifest_text, true}};
      });
    });

    std::string map;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& bundle = names[i];
      for (const std::string& page : plans[i].pages) map += fmt::format("{},{}\n", bundle, page);
      for (const Unit* unit : members[bundle]) map += fmt::format("{},{}\n", bundle, unit->package_path);
    }
    Try([&] {
      Emit(kAssetMapBundle, Hasher().Add(map).Hex(), [&] {
        return std::vector<ZipEntry>{{kAssetMapEntry, map, true}};
      });
    });
    // No line break at the end: the whole text is the manifest's file name.
    fs::path channel = bundles_dir_ / kChannelFile;
    if (ReadIfAny(channel) != options_.channel) WriteFileAtomic(channel, options_.channel);

    RemoveStale();
    std::string stamps;
    for (const auto& [name, hash] : stamps_) {
      if (written_.count(name)) stamps += fmt::format("{} {}\n", hash, name);
    }
    WriteFileAtomic(StampsFile(), stamps);
  }

  // Each picture a template names -> the templates naming it.
  std::map<std::string, std::set<std::string>> NamedByTemplates() const {
    std::map<std::string, std::set<std::string>> named_by;
    for (const Unit& unit : units_) {
      if (!IsTemplate(unit.kind)) continue;
      for (const std::string& ref : unit.refs) {
        if (Ext(ref) == ".png") named_by[ref].insert(unit.package_path);
      }
    }
    return named_by;
  }

  // Which pictures the bake knows to be drawn together, for the pages' plans: each picture a figure draws
  // goes with the figure's first skin that draws it (a figure is drawn in a few of its skins at once: the
  // guests share one figure and differ by skins), and each picture a template names goes with that
  // template; one drawn by several goes with all of them, named together (so that what two screens share
  // lies between what each has alone, when the two are near in name). A figure comes before a template: its
  // parts are drawn together wherever it is shown. Groups are placed in the order of their names: figures,
  // then templates, then (see ByTableRows) a table's rows.
  std::map<std::string, std::string> DrawnWith(
      const std::map<std::string, std::set<std::string>>& templates) const {
    std::map<std::string, std::set<std::string>> figures;  // picture -> the figures' skins drawing it
    for (const Unit& unit : units_) {
      for (const std::string& part : unit.parts) {
        auto skin = unit.part_skins.find(part);
        figures[part].insert(unit.package_path + (skin == unit.part_skins.end() ? "" : "\t" + skin->second));
      }
    }
    // A line break sorts before any character of a package path, so a group drawn by one comes before those
    // drawn by it and others.
    auto name = [](std::string_view kind, const std::set<std::string>& by) {
      std::string text(kind);
      for (const std::string& one : by) text += "\n" + one;
      return text;
    };
    std::map<std::string, std::string> drawn_with;
    for (const auto& [picture, by] : templates) drawn_with[picture] = name("2 template", by);
    for (const auto& [picture, by] : figures) drawn_with[picture] = name("1 figure", by);
    return drawn_with;
  }

  // A page that holds nothing but one table's rows, each row with pictures of several kinds (the cake's
  // parts: a list picture and the layers on the cake), is laid out by the table: each picture that no
  // figure or template draws goes with the other rows' pictures of its kind, row by row in the table's
  // order, as a list of the rows shows them. The cake maker lists the table's first rows beside the cake
  // its template starts with; by their folders and names those list pictures lay at the page's foot, each
  // item's beside its layers, and the maker's first copy of the page was nearly all of it. Other pages keep
  // their pictures by folder and item: laid out by its table, the clothes' first page (one picture a row)
  // drew the raffle's rules from 1,312 rows of it instead of 492, and the furniture's and the elves' pages
  // made larger copies at the kiwi shop, the home and the elves' book. Empty when the page is not such.
  std::optional<std::map<std::string, std::string>> ByTableRows(
      const std::vector<std::pair<std::string, std::pair<int, int>>>& sizes,
      const std::map<std::string, std::string>& drawn_with) const {
    std::string table;
    std::set<std::string> kinds;  // the columns' patterns naming them
    for (const auto& [picture, size] : sizes) {
      auto it = listed_.find(picture);
      if (it == listed_.end()) return std::nullopt;
      const size_t tab = it->second.find('\t');
      const std::string own = it->second.substr(0, tab);
      if (!table.empty() && own != table) return std::nullopt;
      table = own;
      kinds.insert(it->second.substr(tab + 1, it->second.find('\t', tab + 1) - tab - 1));
    }
    if (kinds.size() < 2) return std::nullopt;
    std::map<std::string, std::string> with_rows = drawn_with;
    for (const auto& [picture, size] : sizes) with_rows.emplace(picture, "3 row\n" + listed_.at(picture));
    return with_rows;
  }

  // Bundles whose pictures are all parts of the figures of one other bundle (a figure's clothes, each piece
  // in a bundle of its own) put them on that bundle's pages, so that a figure draws from one page, not from
  // one page a bundle in turn; so do the bundles that a "pages" line of bundles.txt gives another's pages.
  // Each such bundle -> the bundle that holds its pages.
  std::map<std::string, std::string> PageHolders(
      const std::map<std::string, std::vector<const Unit*>>& members) const {
    std::map<std::string, std::set<std::string>> drawn_by;  // picture -> bundles of the figures drawing it
    for (const Unit& unit : units_) {
      for (const std::string& part : unit.parts) drawn_by[part].insert(unit.bundle);
    }
    const std::map<std::string, std::string>& given = rules_.shared_pages();
    std::set<std::string> given_holders;
    for (const auto& [bundle, holder] : given) given_holders.insert(holder);
    std::map<std::string, std::string> holders;
    for (const auto& [bundle, list] : members) {
      if (given.contains(bundle) || given_holders.contains(bundle)) continue;
      std::string holder;
      bool all_parts = !list.empty();
      for (const Unit* unit : list) {
        auto it = drawn_by.find(unit->package_path);
        if (Ext(unit->package_path) != ".png" || it == drawn_by.end() || it->second.size() != 1 ||
            *it->second.begin() == bundle || (!holder.empty() && holder != *it->second.begin())) {
          all_parts = false;
          break;
        }
        holder = *it->second.begin();
      }
      if (all_parts) holders[bundle] = holder;
    }
    // A holder holds its own pages: a bundle paged with one that is itself paged with another stays alone.
    std::map<std::string, std::string> kept = given;
    for (const auto& [bundle, holder] : holders) {
      if (!holders.contains(holder) && !given.contains(holder)) kept.emplace(bundle, holder);
    }
    return kept;
  }

  // Bundles that no rule makes any more would still be loaded from the folder; they go.
  void RemoveStale() {
    for (auto it = fs::recursive_directory_iterator(bundles_dir_); it != fs::recursive_directory_iterator();
         ++it) {
      if (!it->is_regular_file()) continue;
      std::string name = Rel(it->path(), bundles_dir_);
      bool ours = name.ends_with(".assetbundle") || name.ends_with(".part");
      if (ours && !written_.count(name)) {
        fs::remove(it->path());
        Warn(fmt::format("removed {}: no rule makes it", name));
      }
    }
  }

  // A template's first figure: the puppet it shows, with its skin and starting animation.
  struct Figure {
    std::string data, skin, anim;
  };
  std::optional<Figure> FigureOf(const Unit& unit) const {
    if (unit.kind == Kind::kPuppet) return Figure{unit.package_path, "", ""};
    if (!IsTemplate(unit.kind)) return std::nullopt;
    pugi::xml_document doc;
    std::string text = ReadFile(unit.output, unit.shown);
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node puppet = doc.select_node("//puppet").node();
    if (!puppet) return std::nullopt;
    std::string data = puppet.attribute("data").value();
    if (!Exists(data)) data += ".puppet";
    return Figure{data, puppet.attribute("skin").value(), puppet.attribute("anim").value()};
  }

  // Figures are drawn in the first frame of their starting animation; a sheet of one figure shows each of
  // its animations at six moments, so that a walk can be read as a walk.
  void FigureItems(const std::vector<std::pair<const Unit*, Figure>>& figures,
                   std::vector<SheetItem>& items) {
    PictureBytes picture = [this](const std::string& path) { return PictureBytesOf(path); };
    auto label = [](const std::string& path) {
      std::string name = path.substr(path.rfind('/') + 1);
      return name.substr(0, name.find('.'));
    };
    for (const auto& [unit, figure] : figures) {
      auto it = paths_.find(figure.data);
      if (it == paths_.end()) continue;
      const Unit& data = units_[it->second];
      std::string xml = ReadFile(data.source, data.shown);
      std::vector<std::pair<PuppetPose, std::string>> poses;
      if (figures.size() == 1) {
        for (const auto& [animation, duration] : PuppetAnimations(xml, data.shown)) {
          for (int k = 0; k < 6; ++k) {
            float time = duration * static_cast<float>(k) / 6;
            poses.push_back({{figure.skin, animation, time}, fmt::format("{} {:.2f}", animation, time)});
          }
        }
      }
      if (poses.empty()) poses.push_back({{figure.skin, figure.anim, 0}, label(unit->package_path)});
      for (const auto& [pose, name] : poses) {
        items.push_back({name, RenderPuppet(xml, data.shown, pose, picture).png});
      }
    }
  }

  void Sheets() {
    fs::path folder = Beside(options_.out, "sheets");
    for (const std::string& name : options_.sheets) {
      auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
      };
      std::vector<const Unit*> pictures;
      std::vector<std::pair<const Unit*, Figure>> figures;
      auto pick = [&](bool prefix) {
        for (const Unit& unit : units_) {
          if (!(prefix ? unit.package_path.starts_with(name)
                       : lower(unit.package_path).find(lower(name)) != std::string::npos)) {
            continue;
          }
          if (unit.kind == Kind::kSvg || unit.kind == Kind::kRecipe) {
            pictures.push_back(&unit);
          } else if (auto figure = FigureOf(unit)) {
            figures.emplace_back(&unit, *figure);
          }
        }
      };
      pick(true);
      if (pictures.empty() && figures.empty()) pick(false);
      if (pictures.empty() && figures.empty()) {
        Error(fmt::format("--sheet {}: no picture's or figure's path holds \"{}\"", name, name));
        continue;
      }
      std::vector<SheetItem> items;
      for (const Unit* unit : pictures) {
        std::string label = unit->package_path.substr(unit->package_path.rfind('/') + 1);
        items.push_back({label.substr(0, label.size() - 4), ReadFile(unit->output, unit->shown)});
      }
      Try([&] { FigureItems(figures, items); });
      Picture sheet = ComposeSheet(name, items);
      std::string file = name;
      std::replace(file.begin(), file.end(), '/', '_');
      fs::path path = folder / (file + ".png");
      WriteFileAtomic(path, sheet.png);
      report_.sheets.push_back(path);
    }
  }

  // Cached results that this bake no longer uses are dropped, so the cache does not grow without end.
  void CollectGarbage() {
    std::set<fs::path> used;
    for (const Unit& unit : units_) {
      used.insert(unit.output);
      if (!unit.annotated.empty()) used.insert(unit.annotated);
      if (!unit.strips.empty()) used.insert(unit.strips);
    }
    for (const auto& entry : fs::directory_iterator(objects_)) {
      if (!used.count(entry.path())) fs::remove(entry.path());
    }
    fs::remove_all(cache_ / "work");
  }

  const BakeOptions& options_;
  BakeReport report_;
  std::vector<std::string> errors_;
  std::mutex mutex_;
  fs::path shown_root_, cache_, objects_, bundles_dir_;
  int jobs_ = 1;
  BundleRules rules_;
  Palette palette_;
  std::string palette_text_;
  std::unique_ptr<IconSet> icon_set_;
  std::unique_ptr<ArtLibrary> art_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<FontCheck> font_;
  std::once_flag icons_hashed_;
  std::string icons_hash_;
  std::vector<Unit> units_;
  std::unordered_map<std::string, size_t> paths_;
  std::map<std::string, std::string> stamps_;
  std::set<std::string> written_;
  std::map<std::string, std::string> picture_bytes_;  // for drawing figures on sheets and figure pictures
  // Each picture a unique column of a table names -> its table, column, pattern and row.
  std::map<std::string, std::string> listed_;
};

}  // namespace

BakeReport Bake(const BakeOptions& options) { return Baker(options).Run(); }

}  // namespace ss::bake
