#pragma once
// Placeholder sounds made from a name: the words in it pick a kind (a footstep, a hit, a scream,
// a jingle, a music loop ...) and a hash of the whole name picks the details, so every name
// gets its own sound and the same name always gets the same one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;  // frames per second of every generated clip

enum class Kind {
  Music, Loop, Footstep, Voice, Animal, Jingle, Failure, Blip, Boom, Shot, Hit, Whoosh, Water, Eat, Gadget,
};

struct Sound {
  Kind kind;
  std::vector<float> samples;  // mono, -1..1
  bool looped;                 // made to repeat without a seam
};

Kind KindOf(std::string_view name);
std::string_view KindName(Kind kind);
Sound Synthesise(std::string_view name);
uint64_t HashName(std::string_view name);

}  // namespace soundgen
