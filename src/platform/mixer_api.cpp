/*
 * Opens the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * The load is all or nothing: one missing function discards the whole table, so code that holds a
 * table may call its pointers without testing them. The loader hands back its reason for failing
 * through `why`, and the accessor passes the loader to loadedOnce together with the text that
 * introduces that reason.
 */
#include "platform/mixer_api.h"

#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace platform {

namespace {

std::optional<MixerApi> load(std::string& why) {
  const auto library = SharedLibrary::open("libSDL2_mixer-2.0.so.0", &why);
  if (!library) return std::nullopt;
  MixerApi api;
  // The chain stops at the first name that fails to bind and leaves the later pointers null, which
  // is why a partly filled table is never returned.
  const bool bound = library->bind("Mix_Init", api.init) && library->bind("Mix_Quit", api.quit) &&
                     library->bind("Mix_OpenAudio", api.openAudio) &&
                     library->bind("Mix_CloseAudio", api.closeAudio) &&
                     library->bind("Mix_QuerySpec", api.querySpec) &&
                     library->bind("Mix_AllocateChannels", api.allocateChannels) &&
                     library->bind("Mix_LoadWAV_RW", api.loadWav) &&
                     library->bind("Mix_FreeChunk", api.freeChunk) &&
                     library->bind("Mix_LoadMUS_RW", api.loadMusic) &&
                     library->bind("Mix_FreeMusic", api.freeMusic) &&
                     library->bind("Mix_MusicDuration", api.musicDuration) &&
                     library->bind("Mix_PlayChannel", api.playChannel) &&
                     library->bind("Mix_PlayMusic", api.playMusic) &&
                     library->bind("Mix_HaltChannel", api.haltChannel) &&
                     library->bind("Mix_HaltMusic", api.haltMusic) &&
                     library->bind("Mix_Playing", api.playing) &&
                     library->bind("Mix_PlayingMusic", api.playingMusic);
  if (!bound) {
    why = "libSDL2_mixer-2.0.so.0 lacks a function this program needs (older than 2.6?)";
    return std::nullopt;
  }
  return api;
}

}  // namespace

const MixerApi* mixerApi() {
  return loadedOnce<MixerApi>("audio: no sound", load);
}

}  // namespace platform
