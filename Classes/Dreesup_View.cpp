// The dress-up scene (background and back key for now): the back key returns to the activity chooser.
#include "Classes/Dreesup_View.h"

#include "Classes/ActivityFrame.h"
#include "Classes/SceneKit.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

Scene* Dreesup_View::createScene() { return kit::sceneWith<Dreesup_View>(); }

Dreesup_View* Dreesup_View::create() { return createAutoreleased<Dreesup_View>(); }

bool Dreesup_View::init() {
    if (!Layer::init()) return false;
    const kit::DesignSpace d = kit::readDesignSpace();
    scaleX = d.scaleX;
    scaleY = d.scaleY;
    const Vec2 centre(d.visibleSize.width / 2, d.visibleSize.height / 2);
    background = kit::addSprite(this, "dbg3.jpg", centre, scaleX, scaleY, 0);
    setKeypadEnabled(true);
    return true;
}

void Dreesup_View::onKeyReleased(KeyCode keyCode, Event*) { frame::backKeyToChooser(keyCode); }
