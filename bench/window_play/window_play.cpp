// The game in its window as a player has it (the real clock, the player's loop), for the window
// benchmarks, or a bare SDL window to hold it against. A second thread plays the part of the
// player: it waits, presses keys through SDL's event queue and reads the process's CPU time (all
// of its threads) while the screen is still. Figures go to standard output, one "name value" a
// line.
//
//   wordpic_window_play game [GAME OPTIONS...]   the main menu and the guess screen at rest,
//                                                and key presses after a rest and during motion
//   wordpic_window_play bare FRAME.png           the picture, stretched once to the window's
//                                                size, presented 30 times a second
//
// At rest: the CPU time over 10 s of each still screen (menu_cpu_ms, guess_cpu_ms), the frames
// it showed meanwhile (the guess screen's hint buttons shake for attention every 10 s), and
// what each thread spent of the guess screen's (thread NAME ms). Key presses: Backspace taking
// back a letter, from the moment it is put in the event queue to the end of the first present
// after it was taken: rest_key_ms after 5 s without input, motion_key_ms while a wrong full grid
// shakes (medians of several presses).
#include <SDL.h>
#include <SDL_image.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/game_options.h"
#include "app/startup.h"
#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "platform/backend/window_backend.h"
#include "platform/backend/window_place.h"
#include "platform/loop.h"
#include "platform/scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRest = std::chrono::seconds(10);
// How long after the grid was filled wrong it is still shaking.
constexpr int kMotionDelayMs = 80;

double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Each thread's CPU time so far, by its id: its name and the scheduler's count of the time it
// ran (in nanoseconds; the tick counts of /proc/PID/task/TID/stat come in 10 ms steps, too
// coarse for a rest).
std::map<std::string, std::pair<std::string, double>> threadTimes() {
  std::map<std::string, std::pair<std::string, double>> times;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    double ranNs = 0;
    if (std::ifstream(task.path() / "schedstat") >> ranNs) {
      times[task.path().filename().string()] = {name, ranNs / 1e6};
    }
  }
  return times;
}

// What the threads spent between two readings, summed over threads of one name (a pool's
// "llvmpipe-0", "llvmpipe-1"... count as "llvmpipe").
std::map<std::string, double> spentByName(
    const std::map<std::string, std::pair<std::string, double>>& before,
    const std::map<std::string, std::pair<std::string, double>>& after) {
  std::map<std::string, double> spent;
  for (const auto& [id, thread] : after) {
    const auto was = before.find(id);
    std::string name = thread.first;
    const auto dash = name.find_last_of('-');
    if (dash != std::string::npos && dash + 1 < name.size() &&
        name.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
      name.erase(dash);
    }
    spent[name] += thread.second - (was != before.end() ? was->second.second : 0);
  }
  return spent;
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void pushKey(SDL_Keycode key, SDL_Scancode code) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = code;
  event.key.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

void pushText(const std::string& text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

// What the game's thread tells the player's thread.
struct Shared {
  std::mutex mutex;
  Clock::time_point lastPresent{};
  Clock::time_point lastInputPresent{};
  std::vector<std::string> padLetters;  // the keys of the round on screen, lower case
  std::string answer;                   // its answer without spaces, lower case
  std::atomic<bool> quit{false};
  std::atomic<int> presents{0};
};

class Player {
 public:
  explicit Player(Shared& shared) : shared_(shared) {}

  void play() {
    pthread_setname_np(pthread_self(), "player");          // told apart from the game's thread
    std::this_thread::sleep_for(std::chrono::seconds(4));  // the main menu comes in
    restingCpu("menu");
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);             // play
    std::this_thread::sleep_for(std::chrono::seconds(5));  // the round comes in
    const auto before = threadTimes();
    restingCpu("guess");
    for (const auto& [name, ms] : spentByName(before, threadTimes())) {
      threads_.push_back("thread " + name + " " + std::to_string(ms));
    }
    keyPresses();
    shared_.quit = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

  void print() const {
    for (const auto& [name, value] : figures_) std::printf("%s %.4f\n", name.c_str(), value);
    for (const auto& line : threads_) std::printf("%s\n", line.c_str());
  }

 private:
  // The CPU time and the frames shown over a rest of the screen.
  void restingCpu(const std::string& screen) {
    const double start = cpuMs();
    const int presents = shared_.presents;
    std::this_thread::sleep_for(kRest);
    figures_.push_back({screen + "_cpu_ms", cpuMs() - start});
    figures_.push_back({screen + "_frames_shown", shared_.presents - presents});
  }

  // Letters of the pad that fill the grid wrong: the first keys' letters, in pad order, or the
  // next ones when those happen to spell the answer.
  std::vector<std::string> wrongFill() {
    std::lock_guard lock(shared_.mutex);
    const std::size_t length = shared_.answer.size();
    std::vector<std::string> fill;
    for (std::size_t start = 0; start < 2 && start + length <= shared_.padLetters.size(); ++start) {
      fill.assign(shared_.padLetters.begin() + static_cast<std::ptrdiff_t>(start),
                  shared_.padLetters.begin() + static_cast<std::ptrdiff_t>(start + length));
      std::string word;
      for (const auto& letter : fill) word += letter;
      if (word != shared_.answer) return fill;
    }
    return {};
  }

  // The time from putting the key in the queue to the first present that followed input.
  double timedBackspace() {
    const Clock::time_point start = Clock::now();
    pushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    for (int i = 0; i < 2000; ++i) {
      {
        std::lock_guard lock(shared_.mutex);
        if (shared_.lastInputPresent > start) {
          return std::chrono::duration<double, std::milli>(shared_.lastInputPresent - start)
              .count();
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
  }

  void takeBack(std::size_t letters) {
    for (std::size_t i = 0; i < letters; ++i) pushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }

  // Backspace taking back a letter: after 5 s without input, and while a wrong full grid shakes.
  void keyPresses() {
    std::vector<double> rest, motion;
    int moving = 0;
    for (int i = 0; i < 3; ++i) {
      const auto fill = wrongFill();
      if (fill.empty()) break;
      pushText(fill.front());
      std::this_thread::sleep_for(std::chrono::seconds(5));
      rest.push_back(timedBackspace());
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (int i = 0; i < 5; ++i) {
      const auto fill = wrongFill();
      if (fill.empty()) break;
      for (const auto& letter : fill) pushText(letter);
      std::this_thread::sleep_for(std::chrono::milliseconds(kMotionDelayMs));
      {
        std::lock_guard lock(shared_.mutex);
        moving += Clock::now() - shared_.lastPresent < std::chrono::milliseconds(50) ? 1 : 0;
      }
      motion.push_back(timedBackspace());
      takeBack(fill.size() - 1);
    }
    figures_.push_back({"rest_key_ms", median(rest)});
    figures_.push_back({"motion_key_ms", median(motion)});
    figures_.push_back({"motion_presses_in_motion", moving});
    figures_.push_back({"motion_presses", static_cast<double>(motion.size())});
  }

  Shared& shared_;
  std::vector<std::pair<std::string, double>> figures_;
  std::vector<std::string> threads_;
};

int playGame(int argc, char** argv) {
  app::Args args(argv + 2, argv + argc);
  const auto options = app::parseGameOptions(args);
  if (!options || !app::applyGameOptions(*options)) return 2;
  Shared shared;
  platform::WindowOptions window;
  window.onPresent = [&shared](bool afterInput) {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(shared.mutex);
    shared.lastPresent = now;
    ++shared.presents;
    if (afterInput) shared.lastInputPresent = now;
    // The pad's letters, read on the game's own thread.
    const Json roundObj = mgr_settings().get("roundObj");
    const Json keys = roundObj.value("keys", Json::object());
    shared.answer = roundObj.value("answernospace", "");
    for (auto& c : shared.answer)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    shared.padLetters.clear();
    for (const auto& [k, v] : keys.items()) {
      if (v.is_string()) {
        std::string text = v.get<std::string>();
        for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        shared.padLetters.push_back(text);
      }
    }
  };
  bool started = false;
  Player player(shared);
  std::thread thread;
  const int result = platform::runWindow(
      [&] {
        started = startup().run();
        if (!started) {
          std::fprintf(stderr, "the game did not start: %s\n", startup().problem().c_str());
          platform::loop().requestQuit();
          return;
        }
        thread = std::thread([&player] { player.play(); });
      },
      window);
  if (thread.joinable()) thread.join();
  if (!started) return 1;
  player.print();
  return result;
}

// The frame at the window's own pixel size, as the game draws its frames: the picture
// stretched once into an opaque texture.
SDL_Texture* windowSizedFrame(SDL_Renderer* renderer, SDL_Texture* picture) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Texture* frame =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!frame || SDL_SetRenderTarget(renderer, frame) != 0) return nullptr;
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  return frame;
}

// A bare SDL window presenting one frame 30 times a second: the window the game opens (its size
// on this display, the flags its renderer asks for), the frame as large as the window's pixels,
// and each frame a clear, the copy and the present.
int bareWindow(const char* picture) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect usable{0, 0, 640, 1136};
  SDL_GetDisplayUsableBounds(0, &usable);
  const platform::WindowBox box = platform::fittedWindow(
      {"", usable.x, usable.y, usable.w, usable.h}, platform::kGuessedFrame, 640.0 / 1136.0);
  SDL_Window* window = SDL_CreateWindow("bare", box.x, box.y, box.width, box.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                      SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  SDL_Surface* pixels = IMG_Load(picture);
  SDL_Texture* loaded =
      renderer && pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
  SDL_Texture* frame = loaded ? windowSizedFrame(renderer, loaded) : nullptr;
  if (!frame) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  const auto end = Clock::now() + std::chrono::seconds(2) + kRest;
  double start = -1;
  int frames = 0;
  while (Clock::now() < end) {
    const Uint32 frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (start < 0 && Clock::now() > end - kRest) start = cpuMs();  // after two seconds
    if (start >= 0) ++frames;
    const Uint32 spent = SDL_GetTicks() - frameStart;
    if (spent < 33) SDL_Delay(33 - spent);
  }
  std::printf("cpu_ms %.4f\nframes %d\n", cpuMs() - start, frames);
  SDL_DestroyTexture(frame);
  SDL_DestroyTexture(loaded);
  SDL_FreeSurface(pixels);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "game") == 0) return playGame(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "bare") == 0) return bareWindow(argv[2]);
  std::fprintf(stderr, "usage: wordpic_window_play game [OPTIONS...] | bare FRAME.png\n");
  return 2;
}
