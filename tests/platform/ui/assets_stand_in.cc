// A stand-in for the installed asset lookup, used only while the assets module's sources are not in the tree.
#include "platform/assets/asset.h"

namespace ss {
namespace {
const AssetLookup* installed = nullptr;
}  // namespace

void AssetLookup::Install(const AssetLookup* lookup) { installed = lookup; }
const AssetLookup* AssetLookup::Installed() { return installed; }

}  // namespace ss
