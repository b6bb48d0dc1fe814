#include "platform/input/key_router.h"

#include <optional>

#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/input/focus_ring.h"
#include "platform/input/input.h"
#include "platform/native/alert.h"
#include "platform/native/native_layer.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/utf8.h"

namespace platform {

bool alertTakesKey(const KeyPress& key) {
  const Alert* alert = alerts().top();
  if (!alert) return false;
  if (key.kind == KeyKind::Enter) alerts().answer(alert->defaultButton);
  if (key.kind == KeyKind::Escape && alert->cancelButton > 0) alerts().answer(alert->cancelButton);
  return true;
}

namespace {
std::optional<FocusDirection> arrowDirection(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LEFT:
      return FocusDirection::Left;
    case SDLK_RIGHT:
      return FocusDirection::Right;
    case SDLK_UP:
      return FocusDirection::Up;
    case SDLK_DOWN:
      return FocusDirection::Down;
    default:
      return std::nullopt;
  }
}
}  // namespace

bool nativeCoversScreen() {
  const Size content = displayConfig().content();
  const auto hits = input().hitTest({content.width / 2, content.height / 2});
  return !hits.empty() && &hits.front()->root() == &nativeLayer();
}

void KeyRouter::typed(std::string_view text) {
  if (keyboard().type(text)) return;
  for (const std::string& character : utf8::chars(text)) {
    // The space bar presses the default button, as Enter does; other blanks mean nothing.
    if (character == " ") {
      route(KeyPress::named(KeyKind::Enter));
    } else if (character.find_first_of("\t\r\n") == std::string::npos) {
      route(KeyPress::typed(character));
    }
  }
}

void KeyRouter::pressed(EditKey key) {
  if (keyboard().press(key)) return;
  switch (key) {
    case EditKey::Backspace:
      route(KeyPress::named(KeyKind::Backspace));
      break;
    case EditKey::Enter:
      route(KeyPress::named(KeyKind::Enter));
      break;
    case EditKey::Escape:
      route(KeyPress::named(KeyKind::Escape));
      break;
  }
}

void KeyRouter::keyDown(const SDL_Keysym& key, bool repeat) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  if (key.sym == SDLK_F11 || (alt && enter)) {
    if (!repeat && toggleFullscreen) toggleFullscreen();
    return;
  }
  if (const auto direction = arrowDirection(key.sym)) {
    focusRing().move(*direction);
  } else if (key.sym == SDLK_TAB) {
    focusRing().step((key.mod & KMOD_SHIFT) != 0);
  } else if (key.sym == SDLK_BACKSPACE) {
    pressed(EditKey::Backspace);
  } else if (repeat) {
    return;  // a held Enter or Escape would run through screen after screen
  } else if (enter) {
    pressed(EditKey::Enter);
  } else if (key.sym == SDLK_ESCAPE) {
    pressed(EditKey::Escape);
  }
}

void KeyRouter::route(const KeyPress& key) {
  // Enter and Space press what the ring shows, whatever would take them otherwise.
  if (key.kind == KeyKind::Enter && focusRing().press()) return;
  if (alertTakesKey(key)) return;
  if (nativePage && nativePage(key)) return;
  // What covers the screen natively (an ad page, the activity indicator) keeps the keys from
  // what lies below, as it keeps the touches.
  if (nativeCoversScreen()) return;
  // As with touches: nothing reaches the screens while one replaces another.
  if (scenes().transitioning()) return;
  if (overlay && overlay(key)) return;
  if (Scene* scene = scenes().current(); scene && scene->view()) scene->keyPressed(key);
}

KeyRouter& keys() {
  static ProcessInstance<KeyRouter> instance("keys");
  return *instance;
}

}  // namespace platform
