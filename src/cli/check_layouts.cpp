// The layout files: each decodes, every node is one the loader builds, every picture, sheet frame,
// bitmap font and included layout it names is there, and each screen's layout holds the ids the
// screen looks up.
#include <cstdint>
#include <map>
#include <set>

#include "cli/check_report.h"
#include "common/mgr_res_image.h"
#include "common/mgr_tui.h"
#include "common/mgr_tui_builders.h"
#include "platform/bmfont_format.h"
#include "platform/display/font_library.h"
#include "platform/display/image_sheet.h"

namespace cli {

namespace {

// Counts from 1 up to and including count, so numbered("image", 4) gives image1, image2, image3
// and image4. A count of 0 gives an empty list.
std::vector<std::string> numbered(std::string_view prefix, int count) {
  std::vector<std::string> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(std::string(prefix) + std::to_string(i));
  return ids;
}

void add(std::vector<std::string>& to, const std::vector<std::string>& ids) {
  to.insert(to.end(), ids.begin(), ids.end());
}

// The ids a screen or popup needs in its layout for this build (optional ones are left out).
std::map<std::string, std::vector<std::string>> requiredIds(const ResourceCheck& check) {
  // Both facts come from check.config, which must already be filled in. Without a "gametype" the
  // type is empty, and the lists below then take the branches for a game that is not a riddle.
  const std::string type = check.gametype();
  const bool arabic = check.arabic();
  std::vector<std::string> guess = {"lbl_griddash", "bg_grids",   "lbl_round",  "lbl_level",
                                    "btn_remove",   "btn_reveal", "lbl_remove", "lbl_reveal",
                                    "lbl_skip",     "spr_image",  "btn_back"};
  // Each of the four prefixes adds 14 ids, btn_key1 to btn_key14 and so on, which makes 56 in all.
  for (auto prefix : {"btn_key", "lbl_key", "btn_grid", "lbl_grid"})
    add(guess, numbered(prefix, 14));
  if (type == "riddle") {
    guess.push_back("lbl_riddle");
  } else {
    guess.push_back("grp_image");
  }
  if (type == "zoomin") {
    add(guess, {"grp_imagearea", "grp_imagecontent", "spr_frame", "grp_eattouch", "bg_next",
                "btn_guesscontinue", "grp_keys"});
  }
  if (type == "4pic") add(guess, numbered("image", 4));

  std::vector<std::string> menu = {"lbl_level",    "lbl_round",          "lbl_version",
                                   "btn_start",    "spr_star",           "spr_logo",
                                   "bg_alldone",   "lbl_alldonecontent", "lbl_alldonecontent_desc",
                                   "btn_facebook", "btn_email",          "btn_restart",
                                   "btn_info",     "btn_setting",        "btn_xadmore",
                                   "btn_hi",       "grp_xadbar_content", "bg_ads"};
  std::vector<std::string> complete = {"btn_continue"};
  if (arabic) complete.push_back("lbl_title");
  if (type == "riddle") complete.push_back("lbl_riddle");
  std::vector<std::string> levelup = {
      "lbl_level",           "bg_add",         "lbl_add",
      "spr_add_remove",      "spr_add_reveal", "spr_add_remove_move",
      "spr_add_reveal_move", "btn_continue"};
  std::vector<std::string> buy = {"btn_watch"};
  if (arabic) buy.push_back("lbl_title");
  // Copied only after the Arabic title has gone into buy, so the skip popup requires lbl_title
  // under the same condition without repeating it here.
  std::vector<std::string> buyskip = buy;
  buyskip.push_back("btn_facebook");
  if (arabic) add(buyskip, {"lbl_free", "lbl_shareto"});
  return {
      {"scn_guess.tui", guess},
      {"scn_mainmenu.tui", menu},
      {"scn_info.tui",
       {"btn_back", "btn_restart", "btn_hi", "btn_admin", "lbl_content", "lbl_sound", "lbl_restart",
        "lbl_notifications"}},
      {"pop_complete.tui", complete},
      {"pop_levelup.tui", levelup},
      {"pop_buyremove.tui", buy},
      {"pop_buyreveal.tui", buy},
      {"pop_buyskip.tui", buyskip},
      {"pop_share.tui", {"lbl_shareto", "btn_sharefacebook", "btn_cancel"}},
  };
}

// Walks layout trees recursively and reports through the shared ResourceCheck. One instance has to
// serve the whole run: its maps and sets remember which layouts, sheets and fonts were dealt with,
// so a resource used by many layouts is decoded once. Only outermost_ and nodes_ belong to a
// single walk.
class LayoutChecker {
 public:
  explicit LayoutChecker(ResourceCheck& check) : check_(check) {}

  // Walks a layout file; the ids it holds (included layouts too) go into ids.
  // False when the file itself cannot be used (missing, not JSON, not a node).
  bool walkFile(const std::string& file, std::map<std::string, std::string>& ids, int depth = 0) {
    // Only an outside call starts at depth 0. Included layouts come in deeper and keep adding to
    // the same count, so the node cap applies to the outer file together with all it includes.
    if (depth == 0) {
      outermost_ = file;
      nodes_ = 0;
    }
    // Tested before the file is looked up, so a layout that includes itself ends here with a
    // problem instead of recursing further.
    if (depth > MgrTui::kMaxIncludeDepth) {
      check_.problem(file, "includes layouts more than 8 deep (a layout that includes itself?)");
      return false;
    }
    // A null result needs no message of its own, because the JSON reader reported the file when it
    // was first loaded.
    const Json* root = layout(file);
    if (root == nullptr) return false;
    if (!root->is_object()) {
      check_.problem(file, "is not one layout node (a JSON object)");
      return false;
    }
    walk(file, *root, ids, depth);
    return true;
  }

  void checkFontFace(std::string_view fontName) {
    // A name already in the set returns at once, so a font used by many labels is looked up and
    // reported only once.
    if (!fontNames_.insert(std::string(fontName)).second) return;
    const auto& face = platform::FontLibrary::faceFor(fontName);
    // The names are alternatives: one file that exists is enough. When none does, the report names
    // the first of them.
    auto findAny = [&](const std::vector<std::string>& names) {
      for (const auto& name : names) {
        if (check_.exists("fonts/" + name)) return true;
      }
      return false;
    };
    if (!findAny(face.files)) {
      check_.problem("fonts/" + face.files.front(),
                     "missing: the font \"" + std::string(fontName) + "\" is drawn with it");
    }
    // The Arabic files matter only in an Arabic build and only for a face that lists some. The
    // emptiness test also keeps front() below from being called on an empty list.
    if (check_.arabic() && !face.arabicFiles.empty() && !findAny(face.arabicFiles)) {
      check_.problem("fonts/" + face.arabicFiles.front(),
                     "missing: Arabic text in \"" + std::string(fontName) + "\" is drawn with it");
    }
  }

 private:
  std::string where(const Json& node) const {
    return "the node \"" + platform::textAt(node, "id").value_or("unknow") + "\"";
  }

  // A layout file decoded once however often it is included (null when it cannot be used).
  const Json* layout(const std::string& file) {
    auto known = layouts_.find(file);
    // A failed decode is stored too, as an empty optional, so later includes of the same bad file
    // get null without a second decode or report.
    if (known == layouts_.end()) known = layouts_.emplace(file, check_.json(file)).first;
    // The pointer leads into the map entry. Nested includes may add entries while a caller still
    // walks this tree, which is fine because std::map does not move its elements on insertion. A
    // container that relocates them would leave the caller with a dangling reference.
    return known->second ? &*known->second : nullptr;
  }

  void walk(const std::string& file, const Json& node, std::map<std::string, std::string>& ids,
            int depth) {
    // The game stops building at the same cap, so what lies beyond it is never shown.
    if (++nodes_ > MgrTui::kMaxNodes) {
      // The count goes on rising past the cap as remaining siblings are visited, each returning at
      // once. Comparing with exactly cap + 1 gives one report per outer walk instead of one for
      // each extra node.
      if (nodes_ == MgrTui::kMaxNodes + 1) {
        check_.problem(outermost_, "builds more than " + std::to_string(MgrTui::kMaxNodes) +
                                       " layout nodes with its included layouts (the cap); the "
                                       "game leaves the rest out");
      }
      return;
    }
    const auto type = platform::textAt(node, "type");
    // Returning here also skips the id and the children, so a required id inside such a branch is
    // later reported as absent from the screen as well.
    if (!type || findTuiBuilder(*type) == nullptr) {
      check_.problem(file, where(node) + " has " +
                               (type ? "the unknown type \"" + *type + "\"" : "no type") +
                               ", so it and its children are left out");
      return;
    }
    // emplace keeps the first entry, so when an id occurs twice the type met first is the one
    // compared with what the screen expects. A node is recorded before its included layout, and
    // that before its children.
    if (auto id = platform::textAt(node, "id"); id && !id->empty()) ids.emplace(*id, *type);
    checkNode(file, *type, node, ids, depth);
    // Children are followed for these three types only. A "children" list on another type is not
    // visited, and ids in it do not count as present.
    if (*type == "group" || *type == "sprite" || *type == "button") {
      if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
          check_.problem(file, where(node) + ": \"children\" is not a list");
          return;
        }
        for (const auto& child : *children) {
          if (child.is_object()) {
            walk(file, child, ids, depth);
          } else {
            check_.problem(file, "a child of " + where(node) + " is not a layout node");
          }
        }
      }
    }
  }

  void checkNode(const std::string& file, const std::string& type, const Json& node,
                 std::map<std::string, std::string>& ids, int depth) {
    const std::string owner = where(node) + " in " + file;
    if (type == "sprite") checkImageSpec(file, node, owner);
    if (type == "button") {
      // The default picture is required, while the "over" picture may be left out. One that is
      // given still has to be a usable picture.
      checkButtonImage(file, node, "imagedefault", owner, true);
      checkButtonImage(file, node, "imageover", owner, false);
    }
    if (type == "scale9sprite") checkNineSlice(file, node, owner);
    if (type == "rect") {
      const auto color = node.find("color");
      if (color == node.end() || !color->is_array() || color->size() < 3) {
        check_.problem(file, where(node) + ": a rect needs a colour [red, green, blue]");
      }
    }
    if (type == "label" || type == "inputtext") {
      // A text node without a font is checked against the bold system font, so that face is
      // covered even when no layout names it.
      checkFontFace(
          platform::textAt(node, "font").value_or(std::string(platform::kSystemFontBold)));
    }
    if (type == "labelbmf") checkBitmapFont(file, node);
    if (type == "tui" || type == "scrollview") {
      const auto included = platform::textAt(node, "tui");
      if (!included) {
        check_.problem(file, where(node) + " names no layout file in \"tui\"");
      } else {
        // The same ids map is passed on, which lets a required id be satisfied by an included
        // layout. The result is ignored because walkFile has already reported whatever made the
        // file unusable.
        walkFile(*included, ids, depth + 1);
      }
    }
    for (const char* key : {"boxsize", "contentsize"}) {
      const auto size = node.find(key);
      // The size may be absent, and labels and text inputs are exempt from this shape. For other
      // types [100, 50] and [100, 50, 4] pass, while [100] and [100, 50, 5] are reported.
      if (size == node.end() || type == "label" || type == "inputtext") continue;
      if (!size->is_array() || size->size() < 2 ||
          (size->size() >= 3 && (!(*size)[2].is_number() || (*size)[2].get<double>() < 0 ||
                                 (*size)[2].get<double>() > 4))) {
        check_.problem(file,
                       where(node) + ": \"" + key + "\" must be [w, h] or [w, h, mode 0 to 4]");
      }
    }
  }

  void checkImageSpec(const std::string& file, const Json& node, const std::string& owner) {
    const auto image = node.find("image");
    if (image == node.end()) {
      check_.problem(file, where(node) + ": a sprite needs an \"image\"");
    } else if (image->is_string()) {
      // The owner text goes into the problem line. As pictures are reported once per name, a bad
      // one is described by the first node that used it.
      check_.picture(image->get<std::string>(), "the image of " + owner);
    } else if (image->is_array() && image->size() == 2 && (*image)[1].is_string()) {
      // An empty or non-text first element means there is no sheet, and the second is then a
      // picture path of its own. ["", "a.png"] is therefore checked exactly like "a.png".
      const std::string sheet = (*image)[0].is_string() ? (*image)[0].get<std::string>() : "";
      const std::string frame = (*image)[1].get<std::string>();
      if (sheet.empty()) {
        check_.picture(frame, "the image of " + owner);
      } else {
        checkFrame(sheet, frame, owner);
      }
    } else {
      check_.problem(file, where(node) + ": \"image\" must be a picture or [sheet, frame]");
    }
  }

  void checkButtonImage(const std::string& file, const Json& node, const char* key,
                        const std::string& owner, bool required) {
    const auto image = node.find(key);
    // An empty picture name counts the same as no entry at all: a problem for the required key,
    // silence for the optional one.
    if (image == node.end() || (image->is_array() && image->size() == 2 && (*image)[1] == "")) {
      if (required) check_.problem(file, where(node) + ": a button needs \"" + key + "\"");
      return;
    }
    if (!image->is_array() || image->size() != 2 || !(*image)[1].is_string()) {
      check_.problem(file, where(node) + ": \"" + key + "\" must be [\"\", picture]");
      return;
    }
    check_.picture((*image)[1].get<std::string>(), std::string("the ") + key + " of " + owner);
  }

  void checkNineSlice(const std::string& file, const Json& node, const std::string& owner) {
    const auto image = node.find("image");
    if (image == node.end() || !image->is_array() || image->size() < 2 ||
        !(*image)[1].is_string()) {
      check_.problem(file, where(node) + ": a scale9sprite needs \"image\" [\"\", picture]");
      return;
    }
    // Empty when the picture is unusable, which picture() reports itself. The comparison with
    // "imagesize" is then skipped, but the insets are still checked against the declared size.
    const auto size = check_.picture((*image)[1].get<std::string>(), "the image of " + owner);
    const auto declared = node.find("imagesize");
    if (declared == node.end() || !declared->is_array() || declared->size() != 2 ||
        !(*declared)[0].is_number() || !(*declared)[1].is_number()) {
      check_.problem(file, where(node) + ": a scale9sprite needs \"imagesize\" [width, height]");
      return;
    }
    const int w = (*declared)[0].get<int>();
    const int h = (*declared)[1].get<int>();
    if (size && (size->width != w || size->height != h)) {
      check_.problem(file, where(node) + ": \"imagesize\" says " + std::to_string(w) + " x " +
                               std::to_string(h) + " but the picture is " +
                               std::to_string(size->width) + " x " + std::to_string(size->height));
    }
    double insets[4] = {0, 0, 0, 0};
    const char* names[4] = {"insetleft", "insettop", "insetright", "insetbottom"};
    for (int i = 0; i < 4; ++i) {
      const auto value = platform::numberAt(node, names[i]);
      if (!value || *value < 0) {
        check_.problem(file, where(node) + ": \"" + names[i] + "\" must be a number of at least 0");
        return;
      }
      // An inset of 0 stands for a third of the side, taken from the width for even i (left,
      // right) and from the height for odd i (top, bottom). The division is between integers: a
      // width of 100 gives 33.
      insets[i] = *value != 0 ? *value : (i % 2 == 0 ? w / 3 : h / 3);
    }
    // Opposite insets may meet but not overlap. With a width of 100, left 0 and right 67 become 33
    // + 67 = 100 and pass, while right 68 gives 101 and is reported.
    if (insets[0] + insets[2] > w || insets[1] + insets[3] > h) {
      check_.problem(file, where(node) + ": the insets are larger than the picture");
    }
  }

  void checkFrame(const std::string& sheet, const std::string& frame, const std::string& owner) {
    const Json* names = sheetNames(sheet);
    if (names == nullptr) return;
    // Sheet and frame joined by a newline form the key, so a missing frame is reported once, for
    // the first node that shows it, however many others do too.
    if (!names->contains(frame) && missingFrames_.insert(sheet + "\n" + frame).second) {
      check_.problem(sheet, "has no frame \"" + frame + "\", which " + owner + " shows");
    }
  }

  // The frame names of a sheet descriptor, checked once; null when the descriptor is unusable.
  const Json* sheetNames(const std::string& sheet) {
    if (auto known = sheets_.find(sheet); known != sheets_.end()) {
      // An entry that is not an object marks a sheet that failed earlier. It yields null quietly,
      // since the reason was reported the first time.
      return known->second.is_object() ? &known->second : nullptr;
    }
    // The entry is created before anything is read and starts as JSON null. Each early return
    // below leaves it that way, which is how a failed sheet is remembered. Only the assignment at
    // the end makes it usable.
    Json& names = sheets_[sheet];
    auto descriptor = check_.json(sheet);
    if (!descriptor) return nullptr;
    const auto nameTable = descriptor->find("names");
    if (nameTable == descriptor->end() || !nameTable->is_object()) {
      check_.problem(
          sheet, "is not an image sheet descriptor (\"options\" with \"frames\", and \"names\")");
      return nullptr;
    }
    // The game's own reading of the frames, so that what passes here is what it shows.
    std::string why;
    const auto frames = res_image::sheetFrames(*descriptor, &why);
    if (!frames) {
      check_.problem(sheet, "is not an image sheet descriptor: " + why);
      return nullptr;
    }
    const std::string picture = res_image::sheetPicturePath(sheet);
    const auto size = check_.picture(picture, "the sheet picture of " + sheet);
    // The size test in the loop condition skips the whole loop when the sheet picture is unusable,
    // as there is nothing to measure the frames against. Frames are numbered from 1 in the report,
    // like the numbers in the name table.
    for (std::size_t i = 0; i < frames->size() && size; ++i) {
      if (!platform::ImageSheet::fits((*frames)[i].rect, size->width, size->height)) {
        check_.problem(sheet, "frame " + std::to_string(i + 1) + " reaches outside its " +
                                  std::to_string(size->width) + " x " +
                                  std::to_string(size->height) + " picture");
      }
    }
    for (const auto& [name, number] : nameTable->items()) {
      // With 5 frames, 1 to 5 are accepted and 0, 6 or 2.5 are reported. The name itself stays in
      // the table, so a node that shows it gets no additional "has no frame" problem.
      if (!number.is_number_integer() || number.get<long long>() < 1 ||
          number.get<long long>() > static_cast<long long>(frames->size())) {
        check_.problem(sheet, "the name \"" + name + "\" does not give a frame number 1 to " +
                                  std::to_string(frames->size()));
      }
    }
    // Reached even when the picture or single frames had problems, so frame names used by layouts
    // are still checked against this sheet.
    names = *nameTable;
    return &names;
  }

  void checkBitmapFont(const std::string& file, const Json& node) {
    const auto font = platform::textAt(node, "font");
    if (!font) {
      check_.problem(file, where(node) + ": a labelbmf needs a \"font\"");
      return;
    }
    // Marked as seen before reading, so a font that is missing or does not parse is also reported
    // only once. read() words the missing file itself, as it is not called quietly here.
    if (!fonts_.insert(*font).second) return;
    auto text = check_.read(*font);
    if (!text) return;
    std::string problem;
    auto parsed = platform::parseBmFont(*text, &problem);
    if (!parsed) {
      check_.problem(*font, "is not a BMFont text descriptor: " + problem);
      return;
    }
    // Page pictures are named relative to the font file. For "fonts/a.fnt" the slash is at 5 and
    // the folder becomes "fonts/", with its slash kept for joining. A font without a folder gives
    // an empty prefix.
    const auto slash = font->rfind('/');
    const std::string folder = slash == std::string::npos ? "" : font->substr(0, slash + 1);
    std::map<int, std::optional<PictureSize>> pages;
    for (const auto& [id, page] : parsed->pages) {
      pages[id] = check_.picture(folder + page, "page " + std::to_string(id) + " of " + *font);
    }
    for (const auto& [code, glyph] : parsed->glyphs) {
      const auto page = pages.find(glyph.page);
      // Glyphs on a page of unknown size are passed over, so a bad page picture gives one problem
      // instead of one for each of its glyphs.
      if (page == pages.end() || !page->second) continue;
      // The sums are made in 64 bits so that large values from the file cannot overflow an int. On
      // a page 256 wide, x 250 with width 6 reaches 256 and fits, while width 7 does not.
      if (glyph.x < 0 || glyph.y < 0 || std::int64_t{glyph.x} + glyph.width > page->second->width ||
          std::int64_t{glyph.y} + glyph.height > page->second->height) {
        check_.problem(*font,
                       "the glyph " + std::to_string(code) + " reaches outside its page picture");
      }
    }
  }

  // Held by reference, so the ResourceCheck must outlive the checker.
  ResourceCheck& check_;
  // Keyed by file name. An empty optional means the file was tried and cannot be used.
  std::map<std::string, std::optional<Json>> layouts_;
  std::string outermost_;  // the layout file whose walk this is
  std::size_t nodes_ = 0;  // nodes met in that walk, included layouts too
  // The "names" table of each usable sheet, or JSON null for one that failed.
  std::map<std::string, Json> sheets_;
  // Descriptor paths named by labelbmf nodes, kept apart from the face names in fontNames_, which
  // go through FontLibrary.
  std::set<std::string> fonts_;
  std::set<std::string> fontNames_;
  std::set<std::string> missingFrames_;
};

// The prefix tells which node type the screen expects. Any other prefix, such as "spr_" or "grp_",
// gives an empty string, and the caller then checks presence only.
std::string kindOfId(std::string_view id) {
  if (id.starts_with("btn_")) return "button";
  if (id.starts_with("lbl_")) return "label";
  return {};
}

}  // namespace

void checkLayouts(ResourceCheck& check) {
  LayoutChecker layouts(check);
  // Every text is drawn in one of these two faces unless a layout names another.
  layouts.checkFontFace("HelveticaNeue");
  layouts.checkFontFace("HelveticaNeue-Bold");
  const auto required = requiredIds(check);
  std::set<std::string> files;
  // Required files go in even when they are not on disk, since listing the folder alone could not
  // reveal that one is absent. The set merges them with the listed files, so each is walked once,
  // in name order.
  for (const auto& [file, ids] : required) files.insert(file);
  for (const auto& name : check.list("")) {
    if (name.ends_with(".tui")) files.insert(name);
  }
  for (const auto& file : files) {
    std::map<std::string, std::string> ids;
    // A listed file that is no readable file (a link loop, say) is reported by the walk.
    if (!check.exists(file) && required.contains(file)) {
      // Skipped before the counter below, so a missing layout is reported but not counted among
      // the layouts checked.
      check.problem(file, "missing");
      continue;
    }
    ++check.layouts;
    // An unusable file stops here. Going on with an empty ids map would report each required id as
    // absent on top of the real cause.
    if (!layouts.walkFile(file, ids)) continue;
    const auto needs = required.find(file);
    // A layout no screen is listed for has had its nodes and resources checked by the walk, but
    // has no ids to compare.
    if (needs == required.end()) continue;
    for (const auto& id : needs->second) {
      const auto found = ids.find(id);
      if (found == ids.end()) {
        check.problem(file, "has no element \"" + id + "\", which the screen looks up");
        continue;
      }
      const std::string kind = kindOfId(id);
      // The type must match exactly: an "lbl_" id on a labelbmf node is reported, because only
      // "label" satisfies it.
      if (!kind.empty() && found->second != kind) {
        check.problem(file, inQuotes(id) + " is a " + found->second +
                                ", but the screen uses it as a " + kind);
      }
    }
  }
}

}  // namespace cli
