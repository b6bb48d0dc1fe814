// SDL_mixer is linked into the page (a dlopen there aborts it), so its table is its own
// functions, but for one thing: a page that plays nothing stops its audio altogether. The
// browser's audio context calls SDL every few milliseconds on the page's own thread, mixing
// silence when nothing plays (most of what a still page costs); so the context is suspended once
// the last sound or music has ended, and resumed by the next one.
#include <emscripten.h>

#include "platform/mixer_api.h"

extern "C" void wordpic_audio_suspend();  // library.js
extern "C" void wordpic_audio_resume();

namespace platform {

namespace {

void suspendWhenQuiet(void*) {
  if (Mix_Playing(-1) == 0 && Mix_PlayingMusic() == 0) wordpic_audio_suspend();
}

// Called inside the mixing: the check waits for the page's next turn.
void soundEnded(int) {
  emscripten_async_call(suspendWhenQuiet, nullptr, 0);
}

void musicEnded() {
  soundEnded(-1);
}

int openAudio(int frequency, Uint16 format, int channels, int chunkSize) {
  const int opened = Mix_OpenAudio(frequency, format, channels, chunkSize);
  if (opened == 0) {
    Mix_ChannelFinished(soundEnded);
    Mix_HookMusicFinished(musicEnded);
  }
  return opened;
}

int playChannel(int channel, Mix_Chunk* chunk, int loops) {
  wordpic_audio_resume();
  return Mix_PlayChannel(channel, chunk, loops);
}

int playMusic(Mix_Music* music, int loops) {
  wordpic_audio_resume();
  return Mix_PlayMusic(music, loops);
}

}  // namespace

const MixerApi* mixerApi() {
  static const MixerApi api{.init = Mix_Init,
                            .quit = Mix_Quit,
                            .openAudio = openAudio,
                            .closeAudio = Mix_CloseAudio,
                            .querySpec = Mix_QuerySpec,
                            .allocateChannels = Mix_AllocateChannels,
                            .loadWav = Mix_LoadWAV_RW,
                            .freeChunk = Mix_FreeChunk,
                            .loadMusic = Mix_LoadMUS_RW,
                            .freeMusic = Mix_FreeMusic,
                            .musicDuration = Mix_MusicDuration,
                            .playChannel = playChannel,
                            .playMusic = playMusic,
                            .haltChannel = Mix_HaltChannel,
                            .haltMusic = Mix_HaltMusic,
                            .playing = Mix_Playing,
                            .playingMusic = Mix_PlayingMusic};
  return &api;
}

}  // namespace platform
