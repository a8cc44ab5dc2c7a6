// Key codes a key release carries; the back key is the one the game answers.
#pragma once

namespace lume {

enum class KeyCode : int { None = 0, Back = 6 };

}  // namespace lume
