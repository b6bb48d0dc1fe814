// Generated catalogues for the scaling benchmarks: a resource folder put in front of the shipped
// game (res/) whose level catalogue is the sample's repeated `scale` times (levels 1 … 6 × scale,
// level L holding the rounds of sample level (L − 1) mod 6 + 1), with each per-round percentage
// held for `scale` entries and each level's picture folder a link to its sample level's folder, so
// every round has its own picture names while the disk holds the sample's pictures once.
#pragma once

#include <filesystem>

namespace bench {

// Makes (once per run of the benchmarks) and gives the folder of that scale; 1 is res/ itself.
std::filesystem::path generatedCatalogue(int scale);

}  // namespace bench
