// A bare SDL start for the start-up benchmark: what any SDL game does before its first frame,
// and nothing of wordpic. Initialises SDL on the dummy video driver, opens a window of the
// game's content size with a renderer, renders one text with SDL_ttf as the game does, draws it,
// presents that one frame and exits. With a file name it also writes the frame as PNG.
//
//   wordpic_bare_start FONT.ttf [FRAME.png]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wordpic_bare_start FONT.ttf [FRAME.png]\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  constexpr int kWidth = 640, kHeight = 1136;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(argv[1], 40);
  if (!renderer || !font) return 1;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Play", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  if (!texture) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect dst{(kWidth - text->w) / 2, (kHeight - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  int result = 0;
  if (argc > 2) {
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                             frame->pitch) != 0 ||
        IMG_SavePNG(frame, argv[2]) != 0) {
      result = 1;
    }
    SDL_FreeSurface(frame);
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return result;
}
