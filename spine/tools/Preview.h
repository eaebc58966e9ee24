// The skeleton preview tool: renders a skeleton posed at a time into a PNG, headless.
//
//   frostella --preview-skeleton JSON ATLAS [--skin NAME] [--animation NAME] [--time S] --out FILE.png
//
// The pose is centred in a design-size frame (768 × 1024 points = pixels) on a light grey background.
// Needs EGL (Mesa's surfaceless platform); uses the process's GL context when one exists.
#pragma once

namespace spine {

// True when the command line asks for the preview tool.
bool wantsSkeletonPreview(int argc, char** argv);
// Runs the tool from the full command line (the flag may be anywhere). Returns the process exit code:
// 0 written, 1 a file could not be loaded or written, 2 a usage error (printed to stderr).
int runSkeletonPreview(int argc, char** argv);

} // namespace spine
