// The launch mode that the first command-line argument selects.
#pragma once

// Whether LaunchMode is `word` (lowercase), as whole-text equality in
// which A to Z match a to z.
bool launchModeIs(const char* word);
