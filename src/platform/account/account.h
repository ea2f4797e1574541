// The store account: sign-in, the current account, log-out, and the store's real-name and age check. Every
// answer comes by callback on a LATER frame, never inside the call that asked: the host calls Deliver once a
// frame, before the scene's updates, and Deliver runs the answers that were asked for before it began.
//
// The shipped account (LocalAccount) keeps a local account and always passes the check; tests and scripted
// runs install a ScriptedAccount that answers what they say.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ss {

// How the game identifies itself to the store. Read from the settings file; never logged.
struct AccountSettings {
  std::string client_id;
  std::string client_token;

  // The settings in `path` (JSON: "client_id", "client_token"); what it lacks comes from `defaults_path`. A
  // file that is missing counts as empty; a damaged one is reported (by name only) and skipped.
  static AccountSettings Load(const std::string& path, const std::string& defaults_path);
};

struct StoreAccount {
  std::string union_id;
  std::string name;
};

struct SignInResult {
  enum class Outcome { kSignedIn, kCancelled, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::optional<StoreAccount> account;  // when signed in
  std::string error;                    // when failed
};

class Account {
 public:
  // The check's codes: only kPass lets the player in.
  static constexpr int kCompliancePass = 500;
  static constexpr int kAgeUnknown = -1;
  static constexpr int kNoPlayLimit = -1;

  using ComplianceCallback = std::function<void(int code, const std::string& text)>;

  virtual ~Account() = default;

  virtual void Init(const AccountSettings& settings) = 0;
  // Where the results of StartCompliance go.
  void SetComplianceCallback(ComplianceCallback callback) { compliance_ = std::move(callback); }

  virtual void GetCurrent(std::function<void(std::optional<StoreAccount>)> done) = 0;
  virtual void SignIn(std::vector<std::string> scopes, std::function<void(SignInResult)> done) = 0;
  virtual void LogOut() = 0;
  // The result arrives through the compliance callback.
  virtual void StartCompliance(std::string user_id) = 0;
  virtual void GetAgeRange(std::function<void(int)> done) = 0;
  // Minutes the player may still play today, or kNoPlayLimit.
  virtual void GetRemainingPlayTime(std::function<void(int)> done) = 0;

  // Runs the answers asked for before this call; answers asked for inside them wait for the next call.
  void Deliver();
  bool has_pending() const { return !pending_.empty(); }

  // The account in use; a LocalAccount until another is installed.
  static Account& Current();
  static void Install(std::unique_ptr<Account> account);

 protected:
  // Queues an answer for the next Deliver.
  void Later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
  void AnswerCompliance(int code, std::string text);

 private:
  ComplianceCallback compliance_;
  std::vector<std::function<void()>> pending_;
};

// The shipped account: one local player, kept in a small file, whom the check always lets in.
class LocalAccount final : public Account {
 public:
  // `path`: where the signed-in local account is kept; empty keeps it in memory only.
  explicit LocalAccount(std::string path = {});

  void Init(const AccountSettings& settings) override;
  void GetCurrent(std::function<void(std::optional<StoreAccount>)> done) override;
  void SignIn(std::vector<std::string> scopes, std::function<void(SignInResult)> done) override;
  void LogOut() override;
  void StartCompliance(std::string user_id) override;
  void GetAgeRange(std::function<void(int)> done) override;
  void GetRemainingPlayTime(std::function<void(int)> done) override;

 private:
  void Keep();

  std::string path_;
  std::optional<StoreAccount> current_;
};

// An account that answers what the test says, and remembers what it was asked.
class ScriptedAccount final : public Account {
 public:
  std::optional<StoreAccount> current;                    // what GetCurrent answers
  SignInResult sign_in{SignInResult::Outcome::kSignedIn,  // what SignIn answers; signing in sets `current`
                       StoreAccount{"scripted-player", "玩家"},
                       {}};
  int compliance_code = kCompliancePass;
  std::string compliance_text;
  int age_range = kAgeUnknown;
  int play_minutes = kNoPlayLimit;
  std::vector<std::string> calls;  // "SignIn public_profile", "StartCompliance id", ...
  AccountSettings settings;

  void Init(const AccountSettings& s) override;
  void GetCurrent(std::function<void(std::optional<StoreAccount>)> done) override;
  void SignIn(std::vector<std::string> scopes, std::function<void(SignInResult)> done) override;
  void LogOut() override;
  void StartCompliance(std::string user_id) override;
  void GetAgeRange(std::function<void(int)> done) override;
  void GetRemainingPlayTime(std::function<void(int)> done) override;
};

}  // namespace ss
