// SDL_mixer is linked into the page (a dlopen there aborts it), so its table is its own
// functions.
#include "platform/mixer_api.h"

namespace platform {

const MixerApi* mixerApi() {
  static const MixerApi api{.init = Mix_Init,
                            .quit = Mix_Quit,
                            .openAudio = Mix_OpenAudio,
                            .closeAudio = Mix_CloseAudio,
                            .querySpec = Mix_QuerySpec,
                            .allocateChannels = Mix_AllocateChannels,
                            .loadWav = Mix_LoadWAV_RW,
                            .freeChunk = Mix_FreeChunk,
                            .loadMusic = Mix_LoadMUS_RW,
                            .freeMusic = Mix_FreeMusic,
                            .musicDuration = Mix_MusicDuration,
                            .playChannel = Mix_PlayChannel,
                            .playMusic = Mix_PlayMusic,
                            .haltChannel = Mix_HaltChannel,
                            .haltMusic = Mix_HaltMusic,
                            .playing = Mix_Playing,
                            .playingMusic = Mix_PlayingMusic};
  return &api;
}

}  // namespace platform
