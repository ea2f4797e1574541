/*
 * Runs the account interface on one thread with no waiting: requests queue up, and Deliver() hands
 * out the answers, so a test decides when each callback runs. The scripted account answers from
 * fields set beforehand and records its calls. The local account is checked through its file, by
 * opening a second account on the same path. The last test loads settings from two JSON files and
 * reads the log back.
 */
#include "platform/account/account.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "support/no_file.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line reads it.
void WriteText(const std::string& path, std::string_view text) { std::ofstream(path) << text; }

TEST(Account, AnswersArriveOnALaterFrameNeverInsideTheCall) {
  ScriptedAccount account;
  account.compliance_code = 1030;
  account.sign_in = {SignInResult::Outcome::kSignedIn, StoreAccount{"u-7", "小明"}, {}};
  std::vector<std::string> seen;
  account.SetComplianceCallback(
      [&](int code, const std::string&) { seen.push_back(fmt::format("code {}", code)); });

  // The login flow: ask for the account; none, so sign in; then ask again and check.
  account.GetCurrent([&](std::optional<StoreAccount> current) {
    seen.push_back(current ? "account" : "none");
    account.SignIn({"public_profile"}, [&](SignInResult result) {
      // Dereferenced without a check, which holds because the scripted result above carries an
      // account.
      seen.push_back(result.account->union_id);
      account.StartCompliance(result.account->union_id);
    });
  });
  EXPECT_TRUE(seen.empty());
  account.Deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"none"}));  // the sign-in asked inside waits a frame
  account.Deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "u-7"}));
  account.Deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "u-7", "code 1030"}));
  EXPECT_EQ(account.calls,
            (std::vector<std::string>{"GetCurrent", "SignIn public_profile", "StartCompliance u-7"}));
  // Three requests took three deliveries, one each, so nothing is left over.
  EXPECT_FALSE(account.has_pending());
}

TEST(Account, AScriptedCancelledSignInLeavesNoAccount) {
  ScriptedAccount account;
  account.sign_in = {SignInResult::Outcome::kCancelled, std::nullopt, {}};
  SignInResult got;
  account.SignIn({"public_profile"}, [&](SignInResult r) { got = r; });
  account.Deliver();
  EXPECT_EQ(got.outcome, SignInResult::Outcome::kCancelled);
  // Starts out filled, so an empty value at the end proves that the callback ran and reported no
  // account.
  std::optional<StoreAccount> current = StoreAccount{};
  account.GetCurrent([&](std::optional<StoreAccount> c) { current = c; });
  account.Deliver();
  EXPECT_FALSE(current.has_value());
}

TEST(Account, TheLocalAccountSignsInPassesAndIsKept) {
  test::TempFolder folder;
  std::string kept = folder / "account.json";
  {
    // The inner scope destroys this account before the next one opens the path, so what that one
    // finds can only come from the file.
    LocalAccount account(kept);
    int code = 0;
    account.SetComplianceCallback([&](int c, const std::string&) { code = c; });
    std::optional<StoreAccount> signed_in;
    account.SignIn({"public_profile"}, [&](SignInResult r) { signed_in = r.account; });
    account.Deliver();
    ASSERT_TRUE(signed_in);
    account.StartCompliance(signed_in->union_id);
    EXPECT_EQ(code, 0);
    account.Deliver();
    EXPECT_EQ(code, Account::kCompliancePass);
  }
  LocalAccount again(kept);
  std::optional<StoreAccount> current;
  again.GetCurrent([&](std::optional<StoreAccount> c) { current = c; });
  again.Deliver();
  EXPECT_TRUE(current.has_value());
  again.LogOut();
  // No Deliver() follows LogOut(), so the logout has to reach the file within the call itself.
  LocalAccount after_logout(kept);
  after_logout.GetCurrent([&](std::optional<StoreAccount> c) { current = c; });
  after_logout.Deliver();
  EXPECT_FALSE(current.has_value());
}

// An entry under the account file's name that is no file (a folder, a link leading nowhere, a pipe) is set
// aside: the sign-in neither waits on it nor fails to be kept.
TEST(Account, AnAccountFileThatIsNoFileIsSetAsideAndTheSignInKept) {
  for (test::NoFile kind : test::kNoFiles) {
    SCOPED_TRACE(test::Describe(kind));
    test::TempFolder folder;
    const std::string kept = folder / "account.json";
    ASSERT_TRUE(test::PutNoFile(kept, kind));
    {
      LocalAccount account(kept);
      account.SignIn({"public_profile"}, [](SignInResult) {});
      account.Deliver();
    }
    // symlink_status does not follow links, so a moved link that leads nowhere still counts as
    // existing; a plain exists(path) would follow it and answer false.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept + ".damaged-1")));
    LocalAccount again(kept);
    std::optional<StoreAccount> current;
    again.GetCurrent([&](std::optional<StoreAccount> c) { current = c; });
    again.Deliver();
    EXPECT_TRUE(current.has_value());
  }
}

TEST(Account, SettingsComeFromTheFileOverTheDefaultsAndAreNeverLogged) {
  test::TempFolder folder;
  const std::string token = "Tk40secret0000000000000000000000000000000";
  WriteText(folder / "defaults.json",
            fmt::format(R"({{"client_id": "defaultid000000000", "client_token": "{}"}})", token));
  // Gives only the id, so the token expected below has to come from the defaults: the two files
  // merge key by key.
  WriteText(folder / "settings.json", R"({"client_id": "mine00000000000000"})");
  auto settings = AccountSettings::Load(folder / "settings.json", folder / "defaults.json");
  EXPECT_EQ(settings.client_id, "mine00000000000000");
  EXPECT_EQ(settings.client_token, token);

  // A damaged settings file is reported by name, without its text.
  std::string log = folder / "log.txt";
  SetLogFile(log);
  // The string and the object are left unclosed, so parsing fails and the id falls back to the
  // default one.
  WriteText(folder / "settings.json", "{\"client_token\": \"" + token);
  settings = AccountSettings::Load(folder / "settings.json", folder / "defaults.json");
  SetLogFile("");
  EXPECT_EQ(settings.client_id, "defaultid000000000");
  std::ifstream in(log);
  std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Shows that the damage was logged at all; without it an empty log would satisfy the token check
  // below.
  EXPECT_NE(logged.find("settings.json"), std::string::npos);
  EXPECT_EQ(logged.find(token), std::string::npos);
}

}  // namespace
}  // namespace ss
