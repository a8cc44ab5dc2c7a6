// Game-wide state: the few process-wide integers that carry choices from one scene to the next.
// Read and written only on the main thread; nothing is persisted.
#pragma once
#include <cstdint>

extern std::int32_t MUSIC;        // 0 sound on, 1 sound off; switched only on the home screen
extern std::int32_t LEVEL;        // the loading screen's target: 0 home, 1 spa, 2 makeup, other dress-up
extern std::int32_t SNAP;         // number of the last snapshot file of the current visit
extern std::int32_t N_eyebrow;    // chosen styles, 1-based; 0 = nothing chosen
extern std::int32_t N_maskara;
extern std::int32_t N_lips;
extern std::int32_t N_eyeball;
extern std::int32_t N_eyeshadow;
extern std::int32_t N_blusher;
extern std::int32_t N_earring;

// Puts every global back to its process-start default (tests start each case from a fresh process's state).
void resetGameState();
