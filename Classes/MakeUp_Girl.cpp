// The makeup scene (background and back key for now): the back key returns to the activity chooser.
#include "Classes/MakeUp_Girl.h"

#include "Classes/ActivityFrame.h"
#include "Classes/SceneKit.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

Scene* MakeUp_Girl::createScene() { return kit::sceneWith<MakeUp_Girl>(); }

MakeUp_Girl* MakeUp_Girl::create() { return createAutoreleased<MakeUp_Girl>(); }

bool MakeUp_Girl::init() {
    if (!Layer::init()) return false;
    const kit::DesignSpace d = kit::readDesignSpace();
    scaleX = d.scaleX;
    scaleY = d.scaleY;
    const Vec2 centre(d.visibleSize.width / 2, d.visibleSize.height / 2);
    background = kit::addSprite(this, "Girl_Makeup_BG.jpg", centre, scaleX, scaleY, 0);
    setKeypadEnabled(true);
    return true;
}

void MakeUp_Girl::onKeyReleased(KeyCode keyCode, Event*) { frame::backKeyToChooser(keyCode); }
