// maprender: draws a map template through the game's own renderer, with no display, to judge the art at the
// camera's nearest and farthest zoom. It reads the baked bundles, stands the map up (and the house inside it,
// and a suit's pieces on the hall floor as the one-key layout puts them), and writes one picture a shot.
//
//   build/maprender --map UI/UIPrefab/Map/Game/GameMap0001.prefab --house UI/UIPrefab/_House/1001.prefab
//     --suit 1001001 --shot 0,0,15,build/maps/street_far.png --shot -8,2,5,build/maps/street_near.png
#include <SDL2/SDL.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/assets/asset.h"
#include "platform/assets/bundle.h"
#include "platform/core/log.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"

namespace ss {
namespace {

// Every asset of every bundle in a folder, made on first use.
class FolderLookup final : public AssetLookup {
 public:
  // Takes in subfolders too. Each bundle sits behind a unique_ptr, so the raw pointers in where_
  // stay good while bundles_ grows. When two bundles hold the same path, the one visited later
  // wins, and the directory iterator promises no order.
  explicit FolderLookup(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".assetbundle") continue;
      bundles_.push_back(std::make_unique<Bundle>(Bundle::FromFile(entry.path().string())));
      for (const std::string& path : bundles_.back()->entries()) where_[path] = bundles_.back().get();
    }
  }
  // Looks among the assets already made first, so asking twice for a path gives the same object. A
  // path that no bundle lists gives null, which the callers here turn into an error.
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    auto made = made_.find(std::string(path));
    if (made != made_.end()) return made->second;
    auto it = where_.find(std::string(path));
    if (it == where_.end()) return nullptr;
    auto asset = MakeAsset(path, it->second->Read(path));
    made_[std::string(path)] = asset;
    return asset;
  }
  // The cast gives null both for a missing path and for an asset of another kind, so both end in
  // the same exception.
  std::string Text(std::string_view path) const {
    auto text = std::dynamic_pointer_cast<TextAsset>(Find(path));
    if (!text) throw std::runtime_error(fmt::format("no {}", path));
    return std::string(text->text());
  }

 private:
  // Owns what where_ points into. Both are filled in the constructor and left unchanged after it.
  std::vector<std::unique_ptr<Bundle>> bundles_;
  std::map<std::string, Bundle*> where_;
  // Mutable because Find is const yet fills it. It holds a share of each asset, so an asset once
  // made lives as long as the lookup.
  mutable std::map<std::string, std::shared_ptr<Asset>> made_;
};

// The rows of a baked table (three header rows), each as field -> text.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& text) {
  std::vector<std::map<std::string, std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> fields;
  for (int number = 0; std::getline(lines, line); ++number) {
    std::vector<std::string> cells;
    std::stringstream cell_stream(line);
    std::string cell;
    while (std::getline(cell_stream, cell, ',')) cells.push_back(cell);
    if (number == 0) fields = cells;
    if (number < 3) continue;
    std::map<std::string, std::string> row;
    // getline yields no cell after a trailing comma, so for the fields Id,type,room the line
    // "7,3," has only two cells and room becomes "". Every field thus has an entry in every row;
    // cells beyond the last field are dropped.
    for (size_t i = 0; i < fields.size(); ++i) row[fields[i]] = i < cells.size() ? cells[i] : "";
    rows.push_back(std::move(row));
  }
  return rows;
}

// "3|-2" gives (3, -2). With no bar, find returns npos and npos + 1 wraps to 0, so both halves
// read the whole text: "4" gives (4, 4). Text that is not a number throws.
glm::vec2 Pair(const std::string& text) {
  auto bar = text.find('|');
  return {std::stof(text.substr(0, bar)), std::stof(text.substr(bar + 1))};
}

// The hall's grids, as the scene kit maps them.
constexpr glm::vec2 kFloorOrigin{-11.9f, 11.4f};
constexpr glm::vec2 kWallOrigin{-11.8f, 14.8f};
constexpr glm::vec2 kHomeFloorOrigin{0.011f, 1.879f};
constexpr glm::vec2 kHomeWallOrigin{0.205f, 6.387f};
// A step in x goes right and down, a step in y left and down. Cell (2, 1) lies 0.405 right of the
// origin and 0.66 below it, at (-11.495, 10.74).
glm::vec2 HallFloor(glm::vec2 c) {
  return kFloorOrigin + glm::vec2(0.405f * (c.x - c.y), -0.22f * (c.x + c.y));
}
// The sign of x picks the wall: columns from 0 run right of the corner, negative ones left, and
// both slope down away from it. Column -1 in row 0 is at (-12.201, 14.78). A step in y goes
// straight down.
glm::vec2 HallWall(glm::vec2 c) {
  return kWallOrigin + (c.x < 0 ? glm::vec2(0.401f * c.x, 0.22f * c.x - 0.465f * c.y + 0.2f)
                                : glm::vec2(0.401f * c.x, -0.465f * c.y - 0.22f * c.x));
}
glm::vec2 HomeFloor(glm::vec2 c) {
  return kHomeFloorOrigin + glm::vec2(0.39875f * (c.x - c.y), -0.22405f * (c.x + c.y));
}
// The x + 1 puts column -1 at the same height as column 0, so the two walls meet level at the
// corner.
glm::vec2 HomeWall(glm::vec2 c) {
  return kHomeWallOrigin + (c.x < 0 ? glm::vec2(0.4196f * c.x, -0.4643f * c.y + 0.235f * (c.x + 1))
                                    : glm::vec2(0.4196f * c.x, -0.4643f * c.y - 0.235f * c.x));
}

// Depth first, starting with the node itself: the first match in child order wins, and null means
// there is none.
Node* FindNamed(Node& from, std::string_view name) {
  if (from.name() == name) return &from;
  for (const auto& child : from.children()) {
    if (Node* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// Lays a suit out as its one-key rows do: pieces sorted back to front (the depth key of the furniture sort),
// walls and floors put on the renderers of the map and house that show them.
void PlaceSuit(Scene& scene, Node& map, const FolderLookup& assets, const std::string& suit) {
  std::map<std::string, std::map<std::string, std::string>> rows;
  for (auto& row : ReadTable(assets.Text("Datas/FurnitureDataEntity.csv"))) rows[row["Id"]] = row;
  struct Piece {
    float key;
    std::string picture;
    glm::vec2 at;
    bool mirrored;
  };
  std::vector<Piece> pieces;
  for (auto& one : ReadTable(assets.Text("Datas/OneKeyEntity.csv"))) {
    if (one["suit_id"] != suit) continue;
    // A piece whose Fid has no furniture row throws here and ends the run.
    auto& row = rows.at(one["Fid"]);
    int type = std::stoi(row["type"]);
    bool home = row["outorin"] == "1";
    std::string picture = "UI/UIRes/_fruniture/" + row["img_path"];
    // Types 9 and 10 make no piece of their own: they change the sprite on a node that the map or
    // the house already has.
    if (type == 9 || type == 10) {
      std::string target = type == 9               ? (home ? "bg/wall" : "secondfloorwall")
                           : row["room"] == "1002" ? "secondfloorground"
                           : home                  ? "bg/floor"
                                                   : "firstfloorground";
      // Only the part after the last slash is searched for: "bg/wall" looks for "wall". Without a
      // slash, rfind gives npos, which wraps to 0 and keeps the whole name. A target that is not
      // in the tree is passed over.
      Node* node = FindNamed(map, target.substr(target.rfind('/') + 1));
      if (node) node->Get<SpriteRenderer>()->sprite = Sprite::Whole(FindTexture(picture + "_0"), 100);
      continue;
    }
    if (type == 1) picture += "_1";
    glm::vec2 cell = Pair(one["grid_pos"]);
    int face = std::stoi(one["face"]);
    glm::vec2 size(std::stof(row["size_x"]), std::stof(row["size_y"]));
    if (face == 2 || face == 4) size = {size.y, size.x};
    glm::vec2 at;
    float key;
    // Wall pieces take their facing from the side of the corner they hang on, not from the table,
    // and their key puts them behind the floor pieces.
    if (type == 5) {
      at = home ? HomeWall(cell) : HallWall(cell);
      key = -1000;
      face = cell.x >= 0 ? 2 : 1;
    } else {
      at = home ? HomeFloor(cell) : HallFloor(cell);
      // The depth of the footprint's middle: a 2 by 1 piece at cell (4, 3) gets 5 + 3.5 = 8.5.
      // Type 4 then drops to -491.5, behind the other floor pieces but still in front of the walls
      // at -1000.
      key = std::abs(cell.x + 0.5f * size.x + cell.y + 0.5f * size.y);
      if (type == 4) key -= 500;
    }
    pieces.push_back({key, picture, at, face == 2 || face == 4});
  }
  // Stable, so pieces with equal keys, such as all those of type 5, keep the order of their table
  // rows.
  std::stable_sort(pieces.begin(), pieces.end(), [](auto& a, auto& b) { return a.key < b.key; });
  for (size_t i = 0; i < pieces.size(); ++i) {
    Node& n = scene.CreateNode("piece", &map);
    n.SetLocalPosition(glm::vec3(pieces[i].at, 0));
    auto* sprite = n.Add<SpriteRenderer>();
    sprite->sprite = Sprite::Whole(FindTexture(pieces[i].picture), 100);
    sprite->flip_x = pieces[i].mirrored;
    // The sorted place becomes the draw order: 203, 206, 209 and so on.
    sprite->sorting_order = 203 + 3 * static_cast<int>(i);
  }
}

// The builder's cell markers over the edit areas of the hall's floor and wall, or of the home's, as the
// builder shows them, to check that floors and walls meet the grid.
void PlaceGrid(Scene& scene, Node& map, const FolderLookup& assets, bool home) {
  auto floor = std::dynamic_pointer_cast<TemplateAsset>(assets.Find("UI/UIPrefab/Map/Game/grid.prefab"));
  auto wall = std::dynamic_pointer_cast<TemplateAsset>(assets.Find("UI/UIPrefab/Map/Game/grid_wall.prefab"));
  if (!floor || !wall) throw std::runtime_error("no cell marker templates");
  // The hall's floor is no rectangle, so the sweep over 50 by 39 cells is cut to these five
  // blocks: (30, 20) is in, (10, 30) is out. The sides without a bound rely on the loop limits.
  auto in_hall = [](int x, int y) {
    return (x <= 13 && y <= 21) || (x >= 25 && x <= 37 && y >= 17 && y <= 28) ||
           (x >= 38 && y >= 21 && y <= 28) || (x >= 48 && y >= 17 && y <= 21) ||
           (x >= 21 && x <= 24 && y >= 26 && y <= 28);
  };
  for (int x = 0; x < (home ? 19 : 50); ++x) {
    for (int y = 0; y < (home ? 19 : 39); ++y) {
      if (!home && !in_hall(x, y)) continue;
      Node& cell = scene.Instantiate(floor->prototype(), &map);
      cell.SetLocalPosition(glm::vec3(home ? HomeFloor({x, y}) : HallFloor({x, y}), 0));
    }
  }
  for (int x = home ? -18 : -18; x <= (home ? 17 : 13); ++x) {
    for (int y = 0; y < (home ? 10 : 7); ++y) {
      Node& cell = scene.Instantiate(wall->prototype(), &map);
      glm::vec2 c(static_cast<float>(x), static_cast<float>(y));
      cell.SetLocalPosition(glm::vec3(home ? HomeWall(c) : HallWall(c), 0));
      // Left of the corner the wall slopes the other way, so the marker is mirrored there.
      if (x < 0) cell.SetLocalScale({-1, 1, 1});
    }
  }
}

int Run(int argc, char** argv) {
  CLI::App app{"Draws a map template through the game's renderer"};
  std::string bundles = "build/StreamingAssets/AssetBundles", map_path, house_path, suit;
  std::vector<std::string> shots;
  app.add_option("--bundles", bundles, "the baked bundles");
  app.add_option("--map", map_path, "the map template's package path")->required();
  app.add_option("--house", house_path, "a house template to stand under the map's MapPos");
  app.add_option("--suit", suit, "a suit to lay out as its one-key rows do");
  bool grid = false, home = false;
  app.add_flag("--grid", grid, "show the builder's cell markers");
  app.add_flag("--home", home, "the map is the home (its grids, not the hall's)");
  app.add_option("--shot", shots, "x,y,size,file: one picture with the camera there")->required();
  CLI11_PARSE(app, argc, argv);

  InitPlatform();
  FolderLookup assets(bundles);
  // FindTexture is given a path and no lookup, so this comes before anything is stood up. The
  // lookup is declared outside the block below and so outlives the scene and the renderer.
  AssetLookup::Install(&assets);
  // The last argument keeps a driver already set in the environment. SDL picks its driver when the
  // video subsystem starts, so this must come first.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("maprender", 0, 0, 750, 1334, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  {
    // The block ends the scene and then this renderer before the SDL renderer beneath them is
    // destroyed.
    Renderer renderer(sdl);
    Scene scene;
    Scene::SetCurrent(&scene);
    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    auto* camera = eye.Add<Camera>();
    camera->clear = true;
    camera->background = Color{0.62f, 0.85f, 0.96f, 1};
    auto map_asset = std::dynamic_pointer_cast<TemplateAsset>(assets.Find(map_path));
    if (!map_asset) throw std::runtime_error("no template " + map_path);
    Node& map = scene.Instantiate(map_asset->prototype());
    if (!house_path.empty()) {
      auto house = std::dynamic_pointer_cast<TemplateAsset>(assets.Find(house_path));
      if (!house) throw std::runtime_error("no template " + house_path);
      // Placed under the map so that PlaceSuit, which searches from the map down, can reach the
      // house's nodes too; the house must therefore come before the suit.
      scene.Instantiate(house->prototype(), &map.At("MapPos"));
    }
    if (!suit.empty()) PlaceSuit(scene, map, assets, suit);
    if (grid) PlaceGrid(scene, map, assets, home);
    // One second of scene time in all, run once before the first shot. Between shots only the
    // camera changes.
    for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 30);  // figures and animators settle into their poses
    for (const std::string& shot : shots) {
      std::stringstream parts(shot);
      float x, y, size;
      char comma;
      std::string file;
      // "-8,2,5,street.png" gives x -8, y 2 and size 5, each comma read into a throwaway. The rest
      // of the text is the file name, so it may hold spaces or commas.
      parts >> x >> comma >> y >> comma >> size >> comma;
      std::getline(parts, file);
      eye.SetLocalPosition({x, y, -31});
      camera->size = size;
      renderer.DrawFrame(scene);
      // A bare file name goes to the folder it is run from, which is there already.
      if (auto folder = std::filesystem::path(file).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
      // Pictures written before a failing one stay on disk.
      if (!renderer.SaveScreenshot(file)) throw std::runtime_error("cannot write " + file);
      LogInfo("{}", file);
    }
    scene.EndFrame();
    // Cleared while the scene still exists, so the current scene never points at a destroyed one.
    Scene::SetCurrent(nullptr);
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace
}  // namespace ss

// Anything thrown in Run ends as one line on stderr and exit code 1. Command line errors do not
// come this way: CLI11_PARSE returns their code from Run.
int main(int argc, char** argv) {
  try {
    return ss::Run(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "maprender: {}\n", error.what());
    return 1;
  }
}
