// The SDL_mixer functions sound output uses, loaded from the shared library when sound is first
// needed (see shared_library.h for why it is not linked).
#pragma once

#include <SDL_mixer.h>

namespace platform {

struct MixerApi {
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_LoadMUS_RW) loadMusic = nullptr;
  decltype(&Mix_FreeMusic) freeMusic = nullptr;
  decltype(&Mix_MusicDuration) musicDuration = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_PlayMusic) playMusic = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_HaltMusic) haltMusic = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_PlayingMusic) playingMusic = nullptr;
};

// SDL_mixer, loaded by the first call; nothing (said once on stderr) when the library or one of
// its functions is missing.
const MixerApi* mixerApi();

}  // namespace platform
