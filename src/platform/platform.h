// The platform's one start-up call: registers every module's asset kinds and template readers.
#pragma once

namespace ss {

void InitPlatform();

}  // namespace ss
