// Generated catalogues for the scaling benchmarks: a resource folder put in front of the shipped
// game (res/) whose level catalogue is the sample's first six levels repeated `scale` times
// (levels 1 … 6 × scale, level L holding the rounds of sample level (L − 1) mod 6 + 1; six levels
// whatever the sample's size, so that 1000 times stays inside the size the game accepts for a
// catalogue), with each per-round percentage
// held for `scale` entries and each level's picture folder a link to its sample level's folder, so
// every round has its own picture names while the disk holds the sample's pictures once.
#pragma once

#include <filesystem>

namespace bench {

// Makes (once per run of the benchmarks) and gives the folder of that scale; 1 is res/ itself.
std::filesystem::path generatedCatalogue(int scale);

}  // namespace bench
