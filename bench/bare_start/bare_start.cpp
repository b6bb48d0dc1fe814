// A bare SDL start for the start-up benchmark: what any SDL game does before its first frame,
// and nothing of wordpic. Initialises SDL on the dummy video driver, opens a window of the
// game's content size with a renderer, loads a font with SDL_ttf and renders one text, loads a
// picture with SDL_image, draws both, writes that first frame as PNG and exits.
//
//   wordpic_bare_start FONT.ttf PICTURE FRAME.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {

constexpr int kWidth = 640, kHeight = 1136;

bool saveFrame(SDL_Renderer* renderer, const char* file) {
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool saved = frame &&
                     SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          frame->pixels, frame->pitch) == 0 &&
                     IMG_SavePNG(frame, file) == 0;
  SDL_FreeSurface(frame);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: wordpic_bare_start FONT.ttf PICTURE FRAME.png\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(argv[1], 40);
  SDL_Surface* picture = IMG_Load(argv[2]);
  if (!renderer || !font || !picture) return 1;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Play", SDL_Color{255, 255, 255, 255});
  SDL_Texture* textTexture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);
  if (!textTexture || !pictureTexture) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, pictureTexture, nullptr, nullptr);
  const SDL_Rect dst{(kWidth - text->w) / 2, (kHeight - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, textTexture, nullptr, &dst);
  const int result = saveFrame(renderer, argv[3]) ? 0 : 1;
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(pictureTexture);
  SDL_DestroyTexture(textTexture);
  SDL_FreeSurface(text);
  SDL_FreeSurface(picture);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return result;
}
