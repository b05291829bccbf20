#pragma once

// Registers the pictures and sounds carried inside the program (they live in a static library,
// so nothing registers them by itself); safe to call any number of times.
void InitResources();
