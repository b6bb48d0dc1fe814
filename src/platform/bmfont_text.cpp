/*
 * Loads bitmap fonts with their page pictures and builds texts from them as groups of glyph
 * images. registerFont() parses a descriptor and cuts each page into one frame per visible glyph;
 * newText() passes the loaded font to a BitmapText, which makes an Image for each glyph the layout
 * places. Texts share ownership of the font, so they keep working after clear() empties the
 * registry.
 */
#include "platform/bmfont_text.h"

#include "platform/display/image.h"
#include "platform/files.h"
#include "platform/process_state.h"

namespace platform {

namespace {

// The folder part of a resource path, with its trailing "/", or "".
std::string folderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

BitmapText::BitmapText(std::shared_ptr<const LoadedBmFont> font, std::string text)
    : font_(std::move(font)), text_(std::move(text)) {
  build();
}

void BitmapText::setText(std::string text) {
  text_ = std::move(text);
  build();
}

void BitmapText::build() {
  removeAll();
  const BmTextLayout layout = layoutText(font_->font, text_);
  layoutWidth_ = layout.width;
  layoutHeight_ = layout.height;
  for (const PlacedGlyph& placed : layout.glyphs) {
    auto page = font_->pages.find(placed.glyph->page);
    auto frame = font_->frameOf.find(placed.glyph->id);
    // A glyph without a sheet or frame is left out, but the layout's size still counts it.
    if (page == font_->pages.end() || frame == font_->frameOf.end()) continue;
    auto glyph = Image::fromSheet(page->second, frame->second);
    if (!glyph) continue;
    // The layout gives top-left corners, so the anchor has to be there too.
    glyph->anchorX = 0;
    glyph->anchorY = 0;
    glyph->x = placed.x;
    glyph->y = placed.y;
    insert(glyph);
  }
}

bool BitmapFonts::registerFont(std::string_view name, std::string_view path, std::string* problem) {
  // The path is not looked at here: a second file under a known name is not read, and the call
  // still succeeds.
  if (registered(name)) return true;
  auto fail = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  auto text = files().read(path, Folder::Resource);
  if (!text) return fail("the font file " + std::string(path) + " cannot be read");
  std::string why;
  auto font = parseBmFont(*text, &why);
  if (!font) return fail(std::string(path) + ": " + why);
  auto loaded = std::make_shared<LoadedBmFont>();
  loaded->font = std::move(*font);
  const std::string folder = folderOf(path);
  for (const auto& [pageId, file] : loaded->font.pages) {
    std::vector<SheetFrame> frames;
    for (const auto& [glyphId, glyph] : loaded->font.glyphs) {
      if (glyph.page != pageId || glyph.width <= 0 || glyph.height <= 0) continue;
      SheetFrame frame;
      frame.rect = {glyph.x, glyph.y, glyph.width, glyph.height};
      frames.push_back(frame);
      // Taken after the push, so frame numbers start at 1 on each page.
      loaded->frameOf[glyphId] = frames.size();
    }
    // A page that no visible glyph uses is not loaded, so its picture may even be absent.
    if (frames.empty()) continue;
    std::string pageProblem;
    auto sheet = ImageSheet::fromFile(folder + file, std::move(frames), &pageProblem);
    if (!sheet) return fail("page " + folder + file + ": " + pageProblem);
    loaded->pages[pageId] = std::move(sheet);
  }
  // Stored only once every needed page has loaded, so a failure leaves the name free for another
  // try.
  fonts_.emplace(std::string(name), std::move(loaded));
  return true;
}

std::shared_ptr<BitmapText> BitmapFonts::newText(std::string_view text,
                                                 std::string_view fontName) const {
  auto it = fonts_.find(fontName);
  if (it == fonts_.end()) return nullptr;
  return std::make_shared<BitmapText>(it->second, std::string(text));
}

BitmapFonts& bitmapFonts() {
  static ProcessInstance<BitmapFonts> instance("bitmapFonts", Layer::Platform, StateScope::Process,
                                               [](BitmapFonts& b) { b.clear(); });
  return *instance;
}

}  // namespace platform
