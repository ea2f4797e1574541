// Sound: .abc scores (music, looping by default) and .sfx recipes (short effects), both ending as MP3.
//   .abc -> abc2midi -> MIDI -> fluidsynth with the General MIDI soundfont -> WAV -> sox (loop seam, peak) ->
//   lame .sfx -> one sox synth line a voice -> mixed -> sox (peak) -> lame
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/source.h"

namespace ss::bake {

struct SoundTools {
  std::filesystem::path soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
};

// `work` is an empty scratch folder. Returns the MP3's bytes. Throws SourceError naming the file (and the
// line, where the tool says one).
std::string BakeAbc(const SourceText& source, const std::filesystem::path& work, const SoundTools& tools);
std::string BakeSfx(const SourceText& source, const std::filesystem::path& work);

// The length of a standard MIDI file in seconds, up to its last event. Throws std::runtime_error.
double MidiSeconds(const std::string& bytes);

// Runs a program (no shell), with its output in `log`. Returns its exit status.
int RunTool(const std::vector<std::string>& argv, const std::filesystem::path& log);

}  // namespace ss::bake
