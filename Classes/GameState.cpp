// The globals and their process-start defaults.
#include "Classes/GameState.h"

std::int32_t MUSIC = 0;
std::int32_t LEVEL = 0;
std::int32_t SNAP = 0;
std::int32_t N_eyebrow = 1;
std::int32_t N_maskara = 1;
std::int32_t N_lips = 3;
std::int32_t N_eyeball = 1;
std::int32_t N_eyeshadow = 0;
std::int32_t N_blusher = 0;
std::int32_t N_earring = 0;

// These values must stay equal to the initialisers above, since both describe the same start
// state; a global added there needs its line here too.
void resetGameState() {
    MUSIC = 0;
    LEVEL = 0;
    SNAP = 0;
    N_eyebrow = 1;
    N_maskara = 1;
    N_lips = 3;
    N_eyeball = 1;
    N_eyeshadow = 0;
    N_blusher = 0;
    N_earring = 0;
}
