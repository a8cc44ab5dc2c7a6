// Visibility, world rectangles and the clipped container visit shared by the scroll views and widgets.
#include "engine/ui/ui_helpers.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/runtime.h"

namespace lume {

// Works out what is visible and where, and draws scroll views on that basis. visitScrollView sets
// the renderer's clip and passes the container to visitClipped, which asks coveredInParent how far
// each child's drawing reaches and skips those that miss the view. Every transform is built from
// the parent's on the way down, so callers must pass the parent's world transform. The remaining
// functions serve widgets with touch listeners, textures and dump text.
bool isShownInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

Rect worldRectOf(const Node* node) {
    const Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

namespace {

// What a node and its visible descendants cover, in the node's parent space; false when nothing.
// A cell is often an empty node holding pictures, so its own box alone would say nothing.
bool coveredInParent(const Node* node, Rect& out) {
    // A hidden node hides its whole subtree, so its children aren't examined and out stays
    // untouched.
    if (!node->isVisible()) return false;
    const AffineTransform toParent = node->getNodeToParentTransform();
    const Size size = node->getContentSize();
    bool any = size.width > 0 && size.height > 0;
    Rect cover = any ? toParent.apply(Rect(0, 0, size.width, size.height)) : Rect();
    for (const Node* child : node->getChildren()) {
        Rect inNode;
        if (!coveredInParent(child, inNode)) continue;
        const Rect r = toParent.apply(inNode);
        // Until something has been covered, cover is only a placeholder, so the first child
        // replaces it instead of being merged with it. Later ones are joined by their extremes: x
        // from 0 to 10 and x from -5 to 4 give -5 to 10, a width of 15.
        if (!any) {
            cover = r;
            any = true;
            continue;
        }
        const float x0 = std::min(cover.getMinX(), r.getMinX()), y0 = std::min(cover.getMinY(), r.getMinY());
        const float x1 = std::max(cover.getMaxX(), r.getMaxX()), y1 = std::max(cover.getMaxY(), r.getMaxY());
        cover = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    out = cover;
    return any;
}

}  // namespace

void visitClipped(Node& container, Renderer& renderer, const AffineTransform& parentToWorld, const Rect& clipInParent) {
    if (!container.isVisible()) return;
    const AffineTransform toParent = container.getNodeToParentTransform();
    const AffineTransform toWorld = parentToWorld * toParent;
    const Rect clip = toParent.inverse().apply(clipInParent);
    const std::vector<Node*> kids = container.getChildren();  // a copy: drawing must not reorder under us
    walkInDrawOrder(
        kids,
        [&](Node* child) {
            Rect cover;
            if (coveredInParent(child, cover) && cover.intersectsRect(clip)) child->visit(renderer, toWorld);
        },
        [&] { container.draw(renderer, toWorld); });
}

void visitScrollView(Node& view, Node* container, Size viewSize, Renderer& renderer,
                     const AffineTransform& parentToWorld) {
    if (!view.isVisible()) return;
    const AffineTransform toWorld = parentToWorld * view.getNodeToParentTransform();
    const std::vector<Node*> kids = view.getChildren();
    for (Node* child : kids) {
        if (child == container) {
            const Rect viewRect(0, 0, viewSize.width, viewSize.height);
            renderer.pushClip(viewRect, toWorld);  // a cell that straddles the edge shows only inside the view
            visitClipped(*child, renderer, toWorld, viewRect);
            renderer.popClip();
        } else {
            child->visit(renderer, toWorld);
        }
    }
}

std::string offsetForDump(Vec2 offset) {
    // snprintf cuts longer text at 63 characters, so huge offsets can't overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, " offset=(%.1f,%.1f)", offset.x, offset.y);
    return text;
}

void detachTouchListener(RefPtr<EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    Runtime::current().eventDispatcher().removeEventListener(listener.get());
    listener.reset();
}

RefPtr<Texture2D> loadOptionalTexture(const std::string& file) {
    if (file.empty()) return nullptr;
    return RefPtr<Texture2D>(Runtime::current().textureCache().addImage(file));
}

}  // namespace lume
