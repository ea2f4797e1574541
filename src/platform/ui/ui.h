// The UI module's start-up: registers the template readers of its widgets (see docs/content.md).
#pragma once

namespace ss {

void RegisterUi();

}  // namespace ss
