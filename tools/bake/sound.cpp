/*
 * Turns a score or an effect recipe into MP3 bytes by running outside programs in turn, each
 * reading what the one before it wrote into the scratch folder. Both bakes end alike: sox sets the
 * peak level, then Encode compresses the result. Run wraps RunTool and turns a nonzero status into
 * a SourceError that carries the end of the tool's log. The names of the files in the folder are
 * fixed, so two bakes running at once need separate folders. MidiSeconds supplies the score's
 * exact length, which decides where a loop is cut.
 */
#include "bake/sound.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <sstream>

extern char** environ;

namespace ss::bake {

namespace {

// Scores and effect voices are rendered at this one rate; sox can only mix inputs whose rates
// agree.
constexpr int kSampleRate = 44100;
constexpr double kMusicPeakDb = -1;
constexpr double kEffectPeakDb = -3;
constexpr const char* kMusicQuality = "4";  // lame -V: variable bit rate, about 165 kbit/s
// A higher -V number means a smaller file and lower quality, so effects are squeezed harder than
// music.
constexpr const char* kEffectQuality = "5";

// Returns the end of a tool's log for an error message, or nothing if the log can't be read, so
// that the tool's own failure is still the one reported. A 500-byte log comes back as "..." and
// its last 400 bytes.
std::string Tail(const std::filesystem::path& log) {
  std::string text;
  try {
    text = ReadFile(log, log.string());
  } catch (const SourceError&) {
    return {};
  }
  constexpr size_t kShown = 400;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.size() > kShown ? "..." + text.substr(text.size() - kShown) : text;
}

void Run(const std::vector<std::string>& argv, const std::filesystem::path& work, const SourceText& source,
         int line = 0) {
  std::filesystem::path log = work / "tool.log";
  int status = RunTool(argv, log);
  if (status != 0) {
    throw SourceError(source.file, line, fmt::format("{} failed ({}): {}", argv[0], status, Tail(log)));
  }
}

// Fixed notation keeps small values out of exponent form: 0.00001 becomes "0.000010".
std::string Str(double value) { return fmt::format("{:.6f}", value); }

// Every sox call takes -R: its noise and the dither it adds where it writes a level again draw from random
// numbers seeded afresh each run unless told otherwise, and a bake must make the same sounds each time.

std::string Encode(const std::filesystem::path& wav, const std::filesystem::path& work,
                   const SourceText& source, const char* quality) {
  std::filesystem::path mp3 = work / "out.mp3";
  Run({"lame", "--quiet", "--noreplaygain", "-V", quality, wav.string(), mp3.string()}, work, source);
  return ReadFile(mp3, mp3.string());
}

}  // namespace

// Uses the same status codes as a shell: 127 if the program can't be started or waited for, and
// 128 plus the signal number if a signal ended it, so SIGKILL (9) gives 137.
int RunTool(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which outlive the call; the spawn interface wants
  // them non-const and ended by a null.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of descriptor 1: it copies that descriptor, so errors and normal
  // output land in the same log.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // With empty input, a tool that tries to read from the terminal meets end of file instead of
  // waiting.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return 127;
  int status = 0;
  // A signal to this process can interrupt the wait; the child is still running then, so wait
  // again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Walks the tracks once to collect tempo changes and the last tick, then adds up the time between
// the changes. Reads through the small lambdas below move `pos` forward and throw when the bytes
// run out.
double MidiSeconds(const std::string& bytes) {
  size_t pos = 0;
  auto need = [&](size_t n) {
    if (pos + n > bytes.size()) throw std::runtime_error("the MIDI file is cut short");
  };
  auto u8 = [&] { return need(1), static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos++])); };
  auto u16 = [&] {
    uint32_t hi = u8();
    return (hi << 8) | u8();
  };
  auto u32 = [&] {
    uint32_t hi = u16();
    return (hi << 16) | u16();
  };
  // MIDI's variable-length number: seven bits a byte, high bit set while more follow, four bytes
  // at most. 0x81 0x00 gives (1 << 7) | 0 = 128.
  auto varint = [&] {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      uint32_t b = u8();
      value = (value << 7) | (b & 0x7f);
      if (!(b & 0x80)) break;
    }
    return value;
  };
  // Four bytes of tag, four of length and three 16-bit fields.
  need(14);
  if (bytes.compare(0, 4, "MThd") != 0) throw std::runtime_error("not a MIDI file");
  pos = 4;
  uint32_t header = u32();
  u16();
  uint32_t tracks = u16();
  uint32_t division = u16();
  if (division & 0x8000) throw std::runtime_error("SMPTE timing is not supported");
  // Goes by the stated header length, so a header longer than the usual six bytes is skipped
  // whole.
  pos = 8 + header;
  // Shared by all tracks, because a tempo set in one governs the others. The map sorts the changes
  // by tick; of two at the same tick, the one read later stays.
  std::map<uint64_t, uint32_t> tempo;  // tick -> microseconds a quarter
  uint64_t last = 0;
  for (uint32_t t = 0; t < tracks; ++t) {
    need(8);
    if (bytes.compare(pos, 4, "MTrk") != 0) throw std::runtime_error("a MIDI track is missing");
    pos += 4;
    uint32_t length = u32();
    size_t end = pos + length;
    // Tracks play side by side, so each counts its ticks from zero.
    uint64_t tick = 0;
    uint32_t running = 0;
    while (pos < end) {
      tick += varint();
      uint32_t status = u8();
      // Running status: a byte below 0x80 is already data, and the event repeats the previous
      // channel status. Stepping back lets that byte be counted as data below.
      if (status < 0x80) {
        --pos;
        status = running;
      }
      if (status == 0xff) {
        uint32_t type = u8();
        uint32_t length = varint();
        need(length);
        if (type == 0x51 && length == 3) {
          tempo[tick] = (static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos])) << 16) |
                        (static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + 1])) << 8) |
                        static_cast<unsigned char>(bytes[pos + 2]);
        }
        pos += length;
      } else if (status == 0xf0 || status == 0xf7) {
        uint32_t length = varint();
        need(length);
        pos += length;
      } else {
        running = status;
        // Program change (0xc0) and channel pressure (0xd0) carry one data byte, other channel
        // messages two.
        pos += (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 1 : 2;
      }
      // Counts every kind of event, the end-of-track mark included, so a rest written after the
      // final note still belongs to the length.
      last = std::max(last, tick);
    }
    // Continues from the track's stated length, wherever its last event left `pos`.
    pos = end;
  }
  double seconds = 0;
  uint64_t at = 0;
  // The MIDI default until a tempo event says otherwise: half a second a quarter, 120 beats a
  // minute.
  uint32_t micros = 500000;
  for (const auto& [tick, value] : tempo) {
    if (tick >= last) break;
    seconds += static_cast<double>(tick - at) * micros / 1e6 / division;
    at = tick;
    micros = value;
  }
  return seconds + static_cast<double>(last - at) * micros / 1e6 / division;
}

std::string BakeAbc(const SourceText& source, const std::filesystem::path& work, const SoundTools& tools) {
  // "%%bake once" marks a piece that plays once (a fanfare): no loop seam, silence trimmed at both ends.
  bool loop = source.text.find("%%bake once") == std::string::npos;
  std::smatch tune;
  // Finds the first X: at the start of a line. Its number tells abc2midi which tune to convert, so
  // further tunes in the same file are not baked.
  static const std::regex kTuneNumber(R"((?:^|\n)X:\s*(\d+))");
  if (!std::regex_search(source.text, tune, kTuneNumber))
    throw SourceError(source.file, 1, "no tune: an ABC score starts with X:1");
  std::filesystem::path abc = work / "score.abc", mid = work / "score.mid", wav = work / "score.wav";
  WriteFileAtomic(abc, source.text);
  std::filesystem::path log = work / "tool.log";
  // Calls RunTool rather than Run, because the output has to be searched for a line number before
  // the status is judged.
  int status = RunTool({"abc2midi", abc.string(), tune[1].str(), "-o", mid.string()}, log);
  std::string said = Tail(log);
  // abc2midi names the line of a fault: "Error in line-char 12-4 : ...".
  static const std::regex kFault(R"((Error|Warning) in line-char (\d+)-\d+ : ([^\n]*))");
  std::smatch fault;
  // Steps from match to match, passing over warnings. The first error is thrown with the score's
  // own line, whatever status the tool returned.
  for (auto it = said.cbegin(); std::regex_search(it, said.cend(), fault, kFault);
       it = fault.suffix().first) {
    if (fault[1] == "Error") throw SourceError(source.file, std::stoi(fault[2].str()), fault[3].str());
  }
  // A zero status without a MIDI file is a failure too.
  if (status != 0 || !std::filesystem::exists(mid))
    throw SourceError(source.file, 0, fmt::format("abc2midi failed: {}", said));
  double length = 0;
  try {
    length = MidiSeconds(ReadFile(mid, mid.string()));
  } catch (const std::runtime_error& error) {
    throw SourceError(source.file, 0, error.what());
  }
  if (length <= 0) throw SourceError(source.file, 0, "the score has no notes");
  // -F renders into a file instead of playing, and -ni turns off the MIDI input and the
  // interactive shell, so the program ends by itself.
  Run({"fluidsynth", "-ni", "-q", "-g", "0.7", "-r", std::to_string(kSampleRate), "-F", wav.string(),
       tools.soundfont.string(), mid.string()},
      work, source);
  std::filesystem::path shaped = work / "shaped.wav", out = work / "final.wav";
  if (loop) {
    // Cut at the score's own length and lay the ringing tail over the start, so the loop has no gap or click.
    std::filesystem::path head = work / "head.wav", tail = work / "tail.wav";
    // Notes ring on past the score's end. For a 10 s score rendered to 12.5 s, the head is the
    // first 10 s and the tail the remaining 2.5 s.
    Run({"sox", "-R", wav.string(), head.string(), "trim", "0", Str(length)}, work, source);
    Run({"sox", "-R", wav.string(), tail.string(), "trim", Str(length)}, work, source);
    std::error_code ignored;
    // A file this small holds hardly any sound beyond its WAV header, so the head alone will do.
    if (std::filesystem::file_size(tail, ignored) > 1024) {
      // "-v 1" keeps both inputs at full level, where sox would otherwise divide them by their
      // number. The trim holds the loop to the score's length even when the tail is longer than
      // the head.
      Run({"sox", "-R", "-m", "-v", "1", head.string(), "-v", "1", tail.string(), shaped.string(), "trim",
           "0", Str(length)},
          work, source);
    } else {
      std::filesystem::rename(head, shaped);
    }
  } else {
    // The silence effect here trims only the beginning, so the sound is reversed, trimmed again
    // and turned back. Trimming stops once 5 ms of sound rise above -70 dB.
    Run({"sox", "-R", wav.string(), shaped.string(), "silence", "1", "0.005", "-70d", "reverse", "silence",
         "1", "0.005", "-70d", "reverse"},
        work, source);
  }
  // Comes after mixing and trimming, since both can change the peak.
  Run({"sox", "-R", shaped.string(), out.string(), "gain", "-n", Str(kMusicPeakDb)}, work, source);
  return Encode(out, work, source, kMusicQuality);
}

// Reads the recipe a line at a time: a "peak" line sets the level of the whole effect, and any
// other line renders one voice to its own file. The voices are then mixed, levelled and encoded.
std::string BakeSfx(const SourceText& source, const std::filesystem::path& work) {
  // Effects that read or write files of their own have no place in a recipe.
  static const std::array<std::string_view, 5> kRefused = {"noiseprof", "noisered", "fir", "firfit",
                                                           "ladspa"};
  double peak = kEffectPeakDb;
  std::vector<std::filesystem::path> voices;
  std::istringstream lines(source.text);
  std::string line;
  // Blank and comment lines are counted too, so that errors name the line seen in an editor.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty() || words[0][0] == '#') continue;
    auto fail = [&](std::string_view message) { throw SourceError(source.file, number, message); };
    if (words[0] == "peak") {
      if (words.size() != 2) fail("\"peak\" takes one level in dB, such as \"peak -6\"");
      try {
        // May stand anywhere in the recipe; the last one counts.
        peak = std::stod(words[1]);
      } catch (const std::exception&) {
        fail("\"peak\" takes one level in dB, such as \"peak -6\"");
      }
      // 0 dB is full scale, and anything above it would clip.
      if (peak > 0) fail("the peak is at most 0 dB");
      continue;
    }
    double at = 0;
    size_t first = 0;
    if (words[0] == "at") {
      // Three words at least, so that words[first] exists once "at" and its time are skipped.
      if (words.size() < 3) fail("\"at SECONDS\" comes before a synth line");
      try {
        at = std::stod(words[1]);
      } catch (const std::exception&) {
        fail(fmt::format("\"at {}\" is not a time in seconds", words[1]));
      }
      first = 2;
    }
    if (words[first] != "synth")
      fail(
          "a voice is a sox line that starts with \"synth\", such as \"synth 0.2 sine 880 fade 0 0.2 0.15\"");
    // The words go to sox as they stand. A slash is refused anywhere in a word, the listed effect
    // names only as whole words.
    for (size_t i = first; i < words.size(); ++i) {
      if (words[i].find('/') != std::string::npos ||
          std::find(kRefused.begin(), kRefused.end(), words[i]) != kRefused.end()) {
        fail(fmt::format("\"{}\" has no place in an effect recipe", words[i]));
      }
    }
    std::filesystem::path voice = work / fmt::format("voice{}.wav", voices.size());
    // -n gives sox no input file, since synth makes the sound. The output name has to come before
    // the effects.
    std::vector<std::string> argv = {"sox", "-R", "-n",          "-r", std::to_string(kSampleRate),
                                     "-c",  "1",  voice.string()};
    argv.insert(argv.end(), words.begin() + static_cast<long>(first), words.end());
    // Puts silence in front of the voice, after its own effects have run: "at 0.25 synth 0.2 sine
    // 880" ends with "pad 0.250000 0" and lasts 0.45 s.
    if (at > 0) argv.insert(argv.end(), {"pad", Str(at), "0"});
    Run(argv, work, source, number);
    voices.push_back(voice);
  }
  if (voices.empty()) throw SourceError(source.file, 0, "an effect needs at least one synth line");
  std::filesystem::path mixed = work / "mixed.wav", out = work / "final.wav";
  // sox refuses to mix fewer than two inputs, so a lone voice goes straight to levelling.
  if (voices.size() == 1) {
    mixed = voices[0];
  } else {
    std::vector<std::string> argv = {"sox", "-R", "-m"};
    // Without "-v 1" each added voice would make the others quieter; this way their balance is as
    // written, and the gain below sets the final level.
    for (const auto& voice : voices) argv.insert(argv.end(), {"-v", "1", voice.string()});
    argv.push_back(mixed.string());
    Run(argv, work, source);
  }
  Run({"sox", "-R", mixed.string(), out.string(), "gain", "-n", Str(peak)}, work, source);
  return Encode(out, work, source, kEffectQuality);
}

}  // namespace ss::bake
