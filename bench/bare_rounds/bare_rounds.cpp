// A bare loop for the rounds benchmark: what `wordpic rounds` must do at the least, with nlohmann
// and nothing of wordpic. Reads the level catalogue, and for every round of every level (in a
// shuffled order of the level) builds the same round object as the game (the catalogue entry,
// its level and places, the answer without spaces, the picture's name, 14 keys holding the
// answer's letters among decoys, the answer's two rows) and writes it as one JSON line.
//
//   wordpic_bare_rounds LEVELS.jsn
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kKeys = 14;
constexpr std::size_t kRow = 7;

std::string withoutSpaces(const std::string& text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  return out;
}

Json keysFor(const std::string& answer, std::mt19937& random) {
  std::vector<char> letters(answer.begin(), answer.end());
  std::uniform_int_distribution<int> decoy('A', 'Z');
  while (letters.size() < kKeys) letters.push_back(static_cast<char>(decoy(random)));
  letters.resize(kKeys);
  std::shuffle(letters.begin(), letters.end(), random);
  Json keys = Json::object();
  for (int k = 0; k < kKeys; ++k) keys[std::to_string(k + 1)] = std::string(1, letters[k]);
  return keys;
}

Json rowsOf(const std::string& answer) {
  if (answer.size() <= kRow) return Json::array({answer, ""});
  return Json::array({answer.substr(0, kRow), answer.substr(kRow)});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wordpic_bare_rounds LEVELS.jsn\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const Json levels = Json::parse(in, nullptr, false);
  if (!levels.is_object()) return 1;
  std::mt19937 random(7);
  long long round = 0;
  std::string out;
  for (const auto& [name, entries] : levels.items()) {
    if (!entries.is_array()) continue;
    std::vector<int> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i + 1);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t position = 0; position < order.size(); ++position) {
      Json roundObj = entries[static_cast<std::size_t>(order[position] - 1)];
      if (!roundObj.is_object()) continue;
      roundObj["level"] = std::stoi(name);
      roundObj["roundofLevel"] = position + 1;
      roundObj["indexofLevel"] = order[position];
      roundObj["v"] = 1;
      roundObj["round"] = ++round;
      const std::string answer = roundObj.value("answer", "");
      const std::string answernospace = withoutSpaces(answer);
      roundObj["answernospace"] = answernospace;
      roundObj["imageFile"] =
          "level/" + name + "/" + std::to_string(order[position]) + roundObj.value("ftype", "");
      roundObj["keys"] = keysFor(answernospace, random);
      roundObj["answerLayout"] = rowsOf(answer);
      out = roundObj.dump();
      out += '\n';
      std::fwrite(out.data(), 1, out.size(), stdout);
    }
  }
  return 0;
}
