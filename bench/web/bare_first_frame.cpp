// A bare SDL program for the browser's start benchmark (bench/web/run): the work of the main
// menu's first frame and nothing of wordpic. In the same page set-up and from the same resource
// package as the game, it opens the canvas with a renderer, loads the menu's pictures with
// SDL_image and its font with SDL_ttf, renders the menu's texts, draws it all once and notes
// the time in window.wordpicFirstFrameMs, as the game does after its first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 1136;

// What the game's main menu reads for its first frame (its pictures, font and texts).
const char* const kPictures[] = {
    "ui/bg_main.jpg",     "ui/logo.png",        "ui/bg_roundinfo.png", "ui/star.png",
    "ui/btn_play.png",    "ui/btn_green.png",   "ui/btn_facebook.png", "ui/btn_twitter.png",
    "ui/btn_email.png",   "ui/btn_setting.png", "ui/btn_sound_on.png", "ui/btn_sound_off.png",
    "ui/btn_restart.png", "ui/btn_hi.png",      "ui/btn_info.png",     "ui/panel.png",
    "ui/bg_ads.png",      "ads_mask.png"};
const char* const kTexts[] = {"Version 1.0.0", "Level 1", "You beat 0% of players", "1"};
const char* const kFont = "fonts/DejaVuSans-Bold.ttf";

}  // namespace

extern "C" void bare_keep_sdl_helpers();  // bare.js

int main() {
  bare_keep_sdl_helpers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  const std::string root = "/res/0/";
  TTF_Font* font = TTF_OpenFont((root + kFont).c_str(), 32);
  if (!renderer || !font) return 1;
  std::vector<SDL_Texture*> textures;
  for (const char* name : kPictures) {
    SDL_Surface* picture = IMG_Load((root + name).c_str());
    if (!picture) {
      std::fprintf(stderr, "bare: %s: %s\n", name, IMG_GetError());
      return 1;
    }
    textures.push_back(SDL_CreateTextureFromSurface(renderer, picture));
    SDL_FreeSurface(picture);
  }
  for (const char* text : kTexts) {
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, text, SDL_Color{40, 60, 120, 255});
    textures.push_back(line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr);
    SDL_FreeSurface(line);
  }
  SDL_RenderClear(renderer);
  int y = 0;
  for (SDL_Texture* texture : textures) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect where{0, y % kHeight, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, y == 0 ? nullptr : &where);
    y += 60;
  }
  SDL_RenderPresent(renderer);
  EM_ASM(window.wordpicFirstFrameMs = performance.now(););
  return 0;
}
