#pragma once
// Writing generated clips: WAV (16-bit PCM) for effects, Ogg Vorbis for the longer music.
#include <filesystem>
#include <vector>

namespace soundgen {

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& mono, int rate);
// `serial` names the Ogg stream; a fixed one keeps the file the same from build to build.
bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& mono, int rate, int serial);

}  // namespace soundgen
