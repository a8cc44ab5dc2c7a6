// Scene changes by destination.
#include "Classes/Navigation.h"

#include "Classes/Dreesup_View.h"
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "Classes/LoadingScreen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/SceneKit.h"
#include "Classes/Spa_Girl.h"
#include "engine/platform/director.h"

namespace nav {

// Maps a destination to a newly created scene and fades to it: open passes the result of build to
// kit::openScene, while forLevel turns a level number into a destination that either can take.
lume::Scene* build(Destination to) {
    switch (to) {
        case Destination::Home: return HelloWorld::createScene();
        case Destination::Chooser: return Level_Screen::createScene();
        case Destination::Spa: return Spa_Girl::createScene();
        case Destination::Makeup: return MakeUp_Girl::createScene();
        case Destination::Dressup: return Dreesup_View::createScene();
        case Destination::Loading: return LoadingScreen::createScene();
    }
    // Reached only when the value matches no enumerator, for example after a cast from an integer;
    // home is the fallback.
    return HelloWorld::createScene();
}

void open(Destination to, float fadeSeconds) {
    // A change already asked for this frame wins: a second scene would only be built to be thrown away.
    if (lume::Director::getInstance()->isSceneChangeRequested()) return;
    kit::openScene(build(to), fadeSeconds);
}

Destination forLevel(std::int32_t level) {
    switch (level) {
        case 0: return Destination::Home;
        case 1: return Destination::Spa;
        case 2: return Destination::Makeup;
        default: return Destination::Dressup;
    }
}

}  // namespace nav
