#pragma once
// Mutations of a JSON data file for the loaders' fuzzing driver: changes to its structure (values
// of another type, numbers out of range, keys dropped, misspelt or added, deep nesting, long
// strings) and to its bytes (flips, cuts, repeats), a few stacked on each input.
#include <random>
#include <string>

namespace fuzz {

std::string Mutate(std::mt19937_64& rng, const std::string& seed);

}  // namespace fuzz
