// The finger's phases become the director's touch queue, in design points.
#include "hosts/finger_touch.h"

#include "engine/platform/director.h"
#include "engine/platform/glview.h"

namespace lume {

void queueFingerTouch(const std::optional<MouseFinger::Touch>& touch, int id) {
    if (!touch) return;
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // The bars around the design area take no touches: controls parked beyond its edges (a panel slid away, a
    // button waiting off stage) are drawn nowhere, yet their boxes lie under the bars. A touch that begins there
    // is not passed on, so nobody claims it and its moves and end reach nobody.
    if (touch->phase == MouseFinger::Phase::Began && view && !view->getViewportInPixels().containsPoint(touch->pixel))
        return;
    const Vec2 point = view ? view->pixelsToDesign(touch->pixel) : touch->pixel;
    switch (touch->phase) {
        case MouseFinger::Phase::Began: director->queueTouchBegan(id, point); break;
        case MouseFinger::Phase::Moved: director->queueTouchMoved(id, point); break;
        case MouseFinger::Phase::Ended: director->queueTouchEnded(id, point); break;
        case MouseFinger::Phase::Cancelled: director->queueTouchCancelled(id, point); break;
    }
}

}  // namespace lume
