// Small pieces the widgets share: visibility up the tree, world rectangles, drawing a container clipped to a view.
#pragma once
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/runtime.h"

namespace lume {

class Node;
class Renderer;
class Texture2D;

// The node and every ancestor are visible.
bool isShownInTree(const Node* node);
// The node's content rectangle in world (design) points.
Rect worldRectOf(const Node* node);
// Visits the container, skipping children whose drawing (their box and their descendants') lies wholly outside clipInParent (a rectangle in the
// container's parent space). The renderer has no clip, so a child that straddles the edge is drawn whole.
void visitClipped(Node& container, Renderer& renderer, const AffineTransform& parentToWorld, const Rect& clipInParent);

// Visits a scroll view: its children in order, the container among them clipped to the view rectangle.
void visitScrollView(Node& view, Node* container, Size viewSize, Renderer& renderer,
                     const AffineTransform& parentToWorld);
// The dump field of scroll and table views: " offset=(X,Y)".
std::string offsetForDump(Vec2 offset);

// The file's texture from the cache, held for the caller; null for "" (an unused optional picture).
RefPtr<Texture2D> loadOptionalTexture(const std::string& file);

// A held one-by-one listener that calls the owner's four touch handlers, registered with the owner's
// scene-graph priority. Member pointers keep virtual dispatch and let protected handlers be bound.
template <class T>
RefPtr<EventListenerTouchOneByOne> attachTouchListener(T* owner, bool swallow, bool (T::*began)(Touch*, Event*),
                                                       void (T::*moved)(Touch*, Event*),
                                                       void (T::*ended)(Touch*, Event*),
                                                       void (T::*cancelled)(Touch*, Event*)) {
    RefPtr<EventListenerTouchOneByOne> listener(EventListenerTouchOneByOne::create());
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [owner, began](Touch* t, Event* e) { return (owner->*began)(t, e); };
    listener->onTouchMoved = [owner, moved](Touch* t, Event* e) { (owner->*moved)(t, e); };
    listener->onTouchEnded = [owner, ended](Touch* t, Event* e) { (owner->*ended)(t, e); };
    listener->onTouchCancelled = [owner, cancelled](Touch* t, Event* e) { (owner->*cancelled)(t, e); };
    Runtime::current().eventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), owner);
    return listener;
}

// Registers a scroll listener (wheel, touchpad) that calls the owner's handler, with the owner's scene-graph
// priority; it goes away with the owner.
template <class T>
void attachScrollListener(T* owner, bool (T::*handler)(Vec2, Vec2)) {
    EventListenerScroll* listener = EventListenerScroll::create();
    listener->onScroll = [owner, handler](Vec2 location, Vec2 travel) { return (owner->*handler)(location, travel); };
    Runtime::current().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
}

// Unregisters the listener and lets go of it, leaving the handle empty.
void detachTouchListener(RefPtr<EventListenerTouchOneByOne>& listener);

}  // namespace lume
