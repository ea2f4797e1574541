// The render module's asset kinds and template elements (docs/content.md).
#include "platform/core/error.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"

namespace ss {
namespace {

// Both extensions lead here, and the bytes decide what is made, not the extension. The page note
// test must come first, as whatever reaches the next line and does not look like a picture is an
// error.
std::shared_ptr<Asset> MakePicture(std::string_view path, std::vector<uint8_t> bytes) {
  if (IsPageNote(bytes)) return FromPageNote(std::string(path), bytes);
  if (!LooksLikePicture(bytes)) throw DataError(fmt::format("{} is not a PNG or JPEG picture", path));
  auto texture = Texture::FromEncoded(std::string(path), std::move(bytes));
  // Registered only once the texture exists, so a picture that throws while it is decoded leaves
  // no page behind.
  if (path.starts_with(kPageFolder)) RegisterPage(std::string(path), texture);
  return texture;
}

// An element without `sprite` still gets its renderer, with the colour, order and fill read below,
// but its `ppu` and `pivot` are then ignored, since they belong to the picture.
void ReadSprite(const TemplateElement& e) {
  auto* r = e.node().Add<SpriteRenderer>();
  if (e.Has("sprite")) {
    std::shared_ptr<Texture> texture;
    try {
      texture = FindTexture(e.Text("sprite"));
    } catch (const MissingError& missing) {
      // A missing texture is reported as this element's failure, so that the message comes from
      // the template that asked for it.
      e.Fail(missing.what());
    }
    r->sprite = Sprite::Whole(std::move(texture), e.Float("ppu", 100));
    r->sprite->pivot = e.Vec2("pivot", {0.5f, 0.5f});
  }
  r->color = e.ColorValue("color", Color::White());
  r->sorting_order = e.Int("order", 0);
  r->sorting_layer = e.Int("sortlayer", 0);
  r->flip_x = e.Bool("flipx", false);
  r->fill = e.Float("fill", 1);
}

// No attribute sets the camera or the plane distance: a camera canvas from a template faces the
// main camera, 10 units ahead, until code says otherwise.
void ReadCanvas(const TemplateElement& e) {
  auto* c = e.node().Add<Canvas>();
  std::string mode = e.Text("mode", "overlay");
  if (mode == "overlay") {
    c->mode = Canvas::Mode::kOverlay;
  } else if (mode == "camera") {
    c->mode = Canvas::Mode::kCamera;
  } else if (mode == "world") {
    c->mode = Canvas::Mode::kWorld;
  } else {
    // Modes are matched letter by letter, so "Overlay" fails too instead of falling back to the
    // default.
    e.Fail(fmt::format("canvas mode \"{}\" is none of overlay, camera, world", mode));
  }
  c->sorting_layer = e.Int("sortlayer", 0);
  c->sorting_order = e.Int("order", 0);
  c->override_sorting = e.Bool("override", false);
}

void ReadGroup(const TemplateElement& e) {
  auto* g = e.node().Add<CanvasGroup>();
  g->alpha = e.Float("alpha", 1);
  g->interactable = e.Bool("interactable", true);
  g->blocks_raycasts = e.Bool("blocks", true);
}

}  // namespace

void RegisterRender() {
  RegisterAssetKind(".png", MakePicture);
  RegisterAssetKind(".jpg", MakePicture);
  RegisterComponentReader("sprite", ReadSprite);
  RegisterComponentReader("canvas", ReadCanvas);
  RegisterComponentReader("group", ReadGroup);
  // Takes no attributes, since the node's own rectangle is what clips.
  RegisterComponentReader("mask", [](const TemplateElement& e) { e.node().Add<RectClip>(); });
}

}  // namespace ss
