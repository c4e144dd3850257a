// soundgen: writes one placeholder clip for every sound name the game plays into a folder (the
// build's assets/sounds). Effects are WAV, music is Ogg Vorbis. Files of names no longer in the
// list are removed, so the folder always matches the game.
//
//   soundgen OUT_DIR          write every clip
//   soundgen --list           print each name with the kind of sound it gets
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "game/core/string_const.hpp"
#include "tools/soundgen/encode.hpp"
#include "tools/soundgen/synth.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUT_DIR | --list\n");
    return 2;
  }
  const auto names = game::StringConst::AllSoundNames();
  if (std::string(argv[1]) == "--list") {
    for (std::string_view name : names)
      std::printf("%-32.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                  static_cast<int>(soundgen::KindName(soundgen::KindOf(name)).size()),
                  soundgen::KindName(soundgen::KindOf(name)).data());
    return 0;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot make %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::set<std::string> written;
  for (std::string_view name : names) {
    const soundgen::Sound sound = soundgen::Synthesise(name);
    const bool music = sound.kind == soundgen::Kind::Music;
    const std::string file = std::string(name) + (music ? ".ogg" : ".wav");
    const bool ok = music ? soundgen::WriteOgg(out / file, sound.samples, soundgen::kRate,
                                               static_cast<int>(soundgen::HashName(name) & 0x7fffffff))
                          : soundgen::WriteWav(out / file, sound.samples, soundgen::kRate);
    if (!ok) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", (out / file).string().c_str());
      return 1;
    }
    written.insert(file);
  }
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    const auto ext = entry.path().extension();
    if ((ext == ".wav" || ext == ".ogg") && !written.count(entry.path().filename().string()))
      fs::remove(entry.path(), ec);
  }
  std::printf("soundgen: %zu clips in %s\n", written.size(), out.string().c_str());
  return 0;
}
