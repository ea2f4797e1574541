/*
 * Sets up the managers on the entry's own node and takes the player from login to the start of the
 * game. CheckTapState asks for the current store account, signs in when there is none and asks
 * again after a successful sign-in; with an account it starts the compliance check. A passing
 * result starts the game once: GameStart reads the package name, initialises the bundles and then
 * preloads, each step awaiting the one before.
 */
#include "flow/start/game_entry.h"

#include <array>
#include <utility>

#include "flow/game_mgr.h"
#include "flow/start/channel_manager.h"
#include "flow/start/login_ui.h"
#include "framework/assets/res_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/events/event_mgr.h"
#include "framework/lang/lang_mgr.h"
#include "framework/net/net_mgr.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"

namespace ss {
namespace {

// Built on first use, so SetAccountSettings can fill it before an entry exists. OnCreate hands it
// to the account, so a later change does not reach that account by itself.
AccountSettings& Settings() {
  static AccountSettings settings;
  return settings;
}

struct ComplianceLine {
  int code;
  std::string_view text;
};

constexpr std::array<ComplianceLine, 8> kCompliance = {{
    {Account::kCompliancePass, "玩家未受到限制，正常进入游戏"},
    {1000, "退出防沉迷认证及检查，当开发者调用 Exit 接口时或用户认证信息无效时触发，游戏应返回到登录页"},
    {1001, "用户点击切换账号，游戏应返回到登录页"},
    {1030, "用户当前时间无法进行游戏，此时用户只能退出游戏或切换账号"},
    {1050, "用户无可玩时长，此时用户只能退出游戏或切换账号"},
    {1100, "当前用户因触发应用设置的年龄限制无法进入游戏"},
    {1200, "数据请求失败，游戏需检查当前设置的应用信息是否正确及判断当前网络连接是否正常"},
    {9002, "实名过程中点击了关闭实名窗，游戏可重新开始防沉迷认证"},
}};

}  // namespace

void GameEntry::SetAccountSettings(AccountSettings settings) { Settings() = std::move(settings); }

// An unlisted code, such as 1, gives an empty view, which OnCompliance takes as a result to
// ignore.
std::string_view GameEntry::ComplianceText(int code) {
  for (const ComplianceLine& line : kCompliance) {
    if (line.code == code) return line.text;
  }
  return {};
}

void GameEntry::OnCreate() {
  // The entry does not register itself: the managers beside it are what the game asks for.
  Node& self = node();
  self.Add<TimerMgr>()->Init();
  self.Add<ResMgr>();
  self.Add<SoundMgr>();
  self.Add<EventMgr>();
  self.Add<NetMgr>();
  self.Get<EventMgr>()->init();
  self.Add<UIMgr>();
  self.Add<LangMgr>();
  self.Add<AniMgr>();
  self.Add<DataMgr>();
  self.Add<NodePoolMgr>()->Init();
  self.Add<GameMgr>()->Init();

  Node* login = Scene::Current().Find(kLoginPath);
  if (!login) throw MissingError("scene object", kLoginPath);
  login->Add<LoginUI_UICtl>();

  Account& account = Account::Current();
  account.Init(Settings());
  // The callback goes through a Ref, not a bare pointer, so a result that arrives after the entry
  // is gone does nothing.
  account.SetComplianceCallback([self = Ref<GameEntry>(this)](int code, const std::string& text) {
    if (GameEntry* entry = self.TryGet()) entry->OnCompliance(code, text);
  });
}

void GameEntry::CheckTapState() {
  // One request at a time: a call made while an answer is pending, or after the game has started,
  // is dropped.
  if (asking_ || started_) return;
  asking_ = true;
  Account::Current().GetCurrent([self = Ref<GameEntry>(this)](std::optional<StoreAccount> current) {
    GameEntry* entry = self.TryGet();
    if (!entry) return;
    // Cleared before the branches below, because LoginTap sets it again for its own request;
    // clearing it afterwards would let a second request in during sign-in.
    entry->asking_ = false;
    try {
      if (current) {
        LogInfo("用户已登录");
        Account::Current().StartCompliance(current->union_id);
      } else {
        LogInfo("用户未登录");
        entry->LoginTap();
      }
    } catch (const std::exception& e) {
      LogWarning("获取用户信息失败 {}", e.what());
    }
  });
}

void GameEntry::LoginTap() {
  asking_ = true;
  Account::Current().SignIn({std::string(kLoginScope)}, [self = Ref<GameEntry>(this)](SignInResult result) {
    GameEntry* entry = self.TryGet();
    if (!entry) return;
    entry->asking_ = false;
    switch (result.outcome) {
      case SignInResult::Outcome::kSignedIn:
        LogInfo("登录成功，当前用户 ID：{}", result.account ? result.account->union_id : std::string());
        // Goes round again so that the compliance check starts from the account GetCurrent
        // reports. A cancelled or failed sign-in stops here, and with asking_ cleared the next
        // call can try again.
        entry->CheckTapState();
        break;
      case SignInResult::Outcome::kCancelled:
        LogInfo("用户取消登录");
        break;
      case SignInResult::Outcome::kFailed:
        LogWarning("登录失败，出现异常：{}", result.error);
        break;
    }
  });
}

void GameEntry::QuitTap() { Account::Current().LogOut(); }

// The text passed in is ignored in favour of the table's. For example, 1030 is logged and goes no
// further, while an unlisted code is not even logged.
void GameEntry::OnCompliance(int code, const std::string&) {
  std::string_view text = ComplianceText(code);
  if (text.empty()) return;
  LogInfo("{}{}", code, text);
  if (code != Account::kCompliancePass) return;
  // Tapping twice can bring two passes; the game starts once.
  if (started_) return;
  // Set before the routine starts; from here CheckTapState also refuses to ask again.
  started_ = true;
  StartRoutine(GameStart());
  GetPlayerAge();
  UIMgr::Instance().RemoveUIView("Login/LoginUI");
}

void GameEntry::GetPlayerAge() {
  Account::Current().GetAgeRange([](int age) { LogInfo("玩家的年纪：{}", age); });
}

// The package name comes first because it sets ManifestBundleName before the bundles are
// initialised.
Routine GameEntry::GameStart() {
  Routine package = InitPackageName();
  co_await std::move(package);
  try {
    Routine bundles = AssetBundleManager::Instance().Initialize();
    co_await std::move(bundles);
  } catch (const std::exception& e) {
    const auto& damaged = AssetBundleManager::Instance().damaged_bundles();
    // Damage is checked before the exception's type, and the first damaged bundle alone is shown.
    // Any other error but MissingError leaves the screen text as it was.
    if (!damaged.empty()) {
      ShowDamagedContent(damaged.front());
    } else if (dynamic_cast<const MissingError*>(&e)) {
      ShowStartFailure(AssetBundleManager::ManifestBundleName);
    }
    // Rethrown in every case, so neither the download step nor the preload runs after a failure.
    throw;
  }
  Routine download = CheckAndDownload();
  co_await std::move(download);
  Routine preload = GameMgr::Instance().PreLoadGameBundles();
  co_await std::move(preload);
}

Routine GameEntry::InitPackageName() {
  auto request = AssetBundleManager::Instance().RequestAssetFileAsync(std::string(kPackageNameFile), true);
  co_await WaitFor{request.get()};
  if (!request->error().empty()) {
    ShowStartFailure(std::string(kPackageNameFile));
    throw MissingError("content file", kPackageNameFile);
  }
  // The text is kept in a string of its own, as the request is let go on the next line.
  std::string name = request->text();
  request.reset();
  AssetBundleManager::ManifestBundleName = name;
  ChannelManager::Instance().Init(name);
}

Routine GameEntry::CheckAndDownload() { co_return; }

namespace {

// Does nothing when the tips node or its label is absent, so showing a failure cannot itself fail
// on a missing node.
void ShowOnLoading(const std::string& text) {
  Node* tips = Scene::Current().Find(std::string(GameMgr::kLoadingPath) + "/tips");
  if (Label* label = tips ? tips->Get<Label>() : nullptr) label->SetText(text);
}

}  // namespace

void GameEntry::ShowStartFailure(const std::string& what) { ShowOnLoading(ResMgr::MissingContentText(what)); }

void GameEntry::ShowUnusableContent(const std::string& problem) {
  LogError("the start stops here: {}", problem);
  ShowOnLoading(problem);
}

void GameEntry::ShowDamagedContent(const std::string& bundle) {
  LogError("content bundle {} is damaged: the start stops here", bundle);
  ShowOnLoading(ResMgr::DamagedContentText(bundle));
}

}  // namespace ss
