/*
 * Loads account settings, holds the one installed account and implements two kinds: one kept in a
 * local file, and one that records its calls and gives preset answers. Answers are not given
 * inside the asking call: they are queued through Later and run when Deliver is called, so without
 * Deliver no caller hears back. The local account reads its file once, when built, and then
 * answers from current_. It touches the file again only when that value changes.
 */
#include "platform/account/account.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/core/set_aside.h"
#include "platform/save/save_value.h"

namespace ss {
namespace {

std::optional<SaveValue> ReadJson(const std::string& path, std::string_view what) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
  auto text = ReadSaveText(path);
  try {
    // Thrown to be caught just below, so that an unreadable file, broken JSON and JSON that is not
    // a record all end in the same warning. A missing file returns earlier, without one.
    if (!text) throw DataError("cannot be read");
    SaveValue value = SaveValueFromJson(*text);
    if (value.kind() == SaveValue::Kind::kRecord) return value;
  } catch (const DataError&) {
  }
  // The file's text may hold the token: name the file only.
  LogWarning("{} {} is damaged; not used", what, path);
  return std::nullopt;
}

void Fill(const SaveValue& file, std::string_view name, std::string& out) {
  const SaveValue* member = file.Member(name);
  // Only a still empty target is filled, and only from a text member, so the file read first wins.
  if (member && member->kind() == SaveValue::Kind::kText && out.empty()) out = member->AsText();
}

std::unique_ptr<Account>& Installed() {
  // Built on first use, so code that runs during static initialisation can already ask for it; the
  // returned reference lets Install replace the account in place.
  static std::unique_ptr<Account> account = std::make_unique<LocalAccount>();
  return account;
}

bool& BuiltIn() {
  static bool built_in = true;
  return built_in;
}

}  // namespace

AccountSettings AccountSettings::Load(const std::string& path, const std::string& defaults_path) {
  AccountSettings settings;
  // The files are merged member by member: if the first holds only client_id and the defaults hold
  // both, the id comes from the first and the token from the defaults.
  for (const auto& file :
       {ReadJson(path, "account settings"), ReadJson(defaults_path, "default account settings")}) {
    if (!file) continue;
    Fill(*file, "client_id", settings.client_id);
    Fill(*file, "client_token", settings.client_token);
  }
  return settings;
}

void Account::Deliver() {
  // The queue is emptied before an answer runs, so an answer that asks for something new queues it
  // for the next Deliver and does not grow the list being walked.
  auto answers = std::exchange(pending_, {});
  for (auto& answer : answers) Guarded("store account answer", answer);
}

void Account::AnswerCompliance(int code, std::string text) {
  Later([this, code, text = std::move(text)] {
    // The handler is looked up at delivery: one set after the request still gets the answer, and
    // with none set the answer is dropped.
    if (compliance_) compliance_(code, text);
  });
}

Account& Account::Current() { return *Installed(); }

void Account::Install(std::unique_ptr<Account> account) {
  // Has to come before the move below, which leaves account empty and would make an installed one
  // count as built in.
  BuiltIn() = !account;
  Installed() = account ? std::move(account) : std::make_unique<LocalAccount>();
}

bool Account::IsBuiltIn() { return BuiltIn(); }

// ---- LocalAccount

LocalAccount::LocalAccount(std::string path) : path_(std::move(path)) {
  // An entry under the account's name that is no file (a folder, a link leading nowhere, a pipe) would fail
  // every write, or hold the sign-in for ever: it is set aside, and the player signs in again.
  if (!path_.empty()) {
    auto outcome = SetAsideIfInTheWay(path_, LinkToAFile::kIsTheFile);
    if (outcome.kind == SetAsideOutcome::Kind::kSetAside) {
      LogWarning("local account {} is no file; set aside as {}", path_, outcome.aside);
    } else if (outcome.kind == SetAsideOutcome::Kind::kStuck) {
      LogWarning("local account {} is no file; it cannot be set aside: {}", path_, outcome.error);
    }
  }
  if (auto kept = ReadJson(path_, "local account")) {
    std::string id;
    std::string name;
    Fill(*kept, "union_id", id);
    Fill(*kept, "name", name);
    // The id decides: a file with only a name leaves the player signed out.
    if (!id.empty()) current_ = StoreAccount{id, name};
  }
}

void LocalAccount::Init(const AccountSettings&) {}

void LocalAccount::GetCurrent(std::function<void(std::optional<StoreAccount>)> done) {
  // current_ is read at delivery, so a sign-in or sign-out made in between shows in the answer.
  Later([this, done = std::move(done)] { done(current_); });
}

void LocalAccount::SignIn(std::vector<std::string>, std::function<void(SignInResult)> done) {
  // Signing in while signed in keeps the account and writes nothing; the answer is a success
  // either way.
  if (!current_) {
    current_ = StoreAccount{"local-player", "玩家"};
    Keep();
  }
  Later([this, done = std::move(done)] { done({SignInResult::Outcome::kSignedIn, current_, {}}); });
}

void LocalAccount::LogOut() {
  // Reset before Keep, which goes by current_: with no account it removes the file, so the next
  // start finds nobody signed in.
  current_.reset();
  Keep();
}

void LocalAccount::StartCompliance(std::string) { AnswerCompliance(kCompliancePass, {}); }

void LocalAccount::GetAgeRange(std::function<void(int)> done) {
  Later([done = std::move(done)] { done(kAgeUnknown); });
}

void LocalAccount::GetRemainingPlayTime(std::function<void(int)> done) {
  Later([done = std::move(done)] { done(kNoPlayLimit); });
}

// Signing in and out is rare: a small direct write is fine here.
void LocalAccount::Keep() {
  if (path_.empty()) return;
  std::error_code ec;
  if (!current_) {
    std::filesystem::remove(path_, ec);
    return;
  }
  SaveValue kept = SaveValue::MakeRecord(
      {{"union_id", SaveValue::Text(current_->union_id)}, {"name", SaveValue::Text(current_->name)}});
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << SaveValueToJson(kept);
  // A failed open shows here too, as the stream stays in its failed state. current_ is untouched,
  // so the player remains signed in for this run.
  if (!out) LogWarning("local account cannot be kept in {}", path_);
}

// ---- ScriptedAccount

void ScriptedAccount::Init(const AccountSettings& s) {
  settings = s;
  calls.push_back("Init");
}

void ScriptedAccount::GetCurrent(std::function<void(std::optional<StoreAccount>)> done) {
  calls.push_back("GetCurrent");
  Later([this, done = std::move(done)] { done(current); });
}

void ScriptedAccount::SignIn(std::vector<std::string> scopes, std::function<void(SignInResult)> done) {
  std::string call = "SignIn";
  // Scopes "a" and "b" are recorded as the single entry "SignIn a b".
  for (const auto& scope : scopes) call += " " + scope;
  calls.push_back(call);
  Later([this, done = std::move(done)] {
    // The account changes at delivery, not at the call, and only for a signed-in outcome; other
    // outcomes leave the earlier one in place.
    if (sign_in.outcome == SignInResult::Outcome::kSignedIn) current = sign_in.account;
    done(sign_in);
  });
}

void ScriptedAccount::LogOut() {
  calls.push_back("LogOut");
  current.reset();
}

void ScriptedAccount::StartCompliance(std::string user_id) {
  calls.push_back("StartCompliance " + user_id);
  // Code and text are copied at the call, whereas the other preset answers are read from their
  // fields at delivery.
  AnswerCompliance(compliance_code, compliance_text);
}

void ScriptedAccount::GetAgeRange(std::function<void(int)> done) {
  calls.push_back("GetAgeRange");
  Later([this, done = std::move(done)] { done(age_range); });
}

void ScriptedAccount::GetRemainingPlayTime(std::function<void(int)> done) {
  calls.push_back("GetRemainingPlayTime");
  Later([this, done = std::move(done)] { done(play_minutes); });
}

}  // namespace ss
