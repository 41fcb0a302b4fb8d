#pragma once
// Registers the compiled-in interface images (":/images/..."), generated at
// build time. Call once before the first window is built.
void InitImageResources();
