#pragma once

// Build setting: CryptSource reads protected ".tin" twins (on in the
// delivered build) or, off, the plain script files themselves.
#ifndef ROVA_PROTECTED_MODE
#define ROVA_PROTECTED_MODE 1
#endif
constexpr bool ProtectedMode = ROVA_PROTECTED_MODE != 0;
